// Taking a room-parameter choice and everything that follows it: the dependent parameters,
// the style and catalog choices that re-derive the room, the notices, the custom colour codes
// and the reset of the finish sides.

#include "pricing/pages/rooms/rooms_page.h"

#include "catalog/catalog.h"
#include "catalog/parm_registry.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/customer_service.h"
#include "pricing/base/room_rules.h"
#include "pricing/base/workstation.h"
#include "quotes/quote.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <algorithm>
#include <initializer_list>

namespace {

const char kDefaultsSelected[] =
    "Defaults have been selected for you.  Please check these selections!";
const char kFingerPull[] = "Note: The Finger Pull Door Style has an additional extended lead "
                           "time. Please contact Customer Service for further details.";
const char kInsetDepth[] =
    "Note:  The standard depth for our wall cabinets is 12\". Because of the demand for 13\" "
    "deep wall cabinets in inset, we have set up a special discounted 13\" deep modification "
    "named: INSET Increased Depth to 13\". \r\rTo choose this modification click the Modify "
    "button from the Cabinets tab. \r\rPlease be sure to read our published Inset Cabinetry "
    "Disclaimer concerning increasing depths, it includes some exclusions and reminders of how "
    "some cabinetry and designs are affected when depth is increased.";

// The closing sentence of the sample notices.
std::string callCustomerService()
{
    // The phone number is read from the settings each time a notice is built, so a change shows in
    // the next notice.
    return "please contact our customer service department at " +
           os::Settings::get(pricing::kCustomerServicePhone) + " for assistance.";
}

std::string customColourNotice()
{
    return "Attention: The Custom Color option has an extended lead-time. The order will only "
           "be considered complete for processing when we have received both the order and the "
           "signed custom color sample.\r\rIf you have not registered for the program or "
           "placed your order for your custom color sample, " +
           callCustomerService();
}

std::string naturalFinishNotice(const std::string &companyName)
{
    return "Caution:  You have chosen a natural finish.  Many homeowners do not realize wood "
           "color differences that appear when no stain is applied.  Please make sure your "
           "customer understands these variations and has viewed samples of natural finishes "
           "on the specific wood species that they are purchasing.  " +
           companyName +
           " cannot be held responsible for customer dissatisfaction that results from the "
           "characteristics mentioned above.  Upon request, we will be happy to provide you "
           "with consumer Wood Disclaimers";
}

std::string sampleNotice()
{
    return "Attention: The order will only be considered complete for processing when we have "
           "received both the order and the signed sample.\r\rIf you have not registered for "
           "the program or placed your order for your sample, " +
           callCustomerService();
}

std::string nonStandardComboNotice()
{
    return "Attention: Non-Standard Finish Combinations may result in splotchy and/or uneven "
           "colors and may also show wild wood grain patterns.  A sample with a Non-Standard "
           "Finish Combination will not likely show the full range of characteristics and "
           "variations that may show up within an entire job with the same finish applied.  "
           "This is, in part, because veneers (such as on plywoods), moldings and other "
           "components, including other doors and drawer fronts, will likely contain a greater "
           "degree of variety of wood grains, wood colors, veneer seams, glue lines and overall "
           "porousness.  As long as the overall stain color falls within the realm of a normal "
           "variation of color (like a dye-lot variance), Quendar Cabinets will not be held "
           "responsible for the characteristics mentioned above.  The fact that we have chosen "
           "not to offer a given finish combination as a standard combination is probably "
           "because we found that particular combination to be unattractive to us. \r\rOrders "
           "with Non-Standard Finish Combinations will only be considered complete for "
           "processing when we have received both the order and the signed custom color "
           "sample. \r\rIf you have not placed your order for your Nonstandard Finish sample, "
           "please contact our customer service department at " +
           os::Settings::get(pricing::kCustomerServicePhone) + " for assistance.";
}

const char kPaintOnPanels[] =
    "Warning:  You have chosen a paint for a door style which features wooden center panels.  "
    "Solid wood constantly expands and contracts with variations in humidity. When the humidity "
    "in a home drops, such as during winter months when using heaters, you can expect wooden "
    "center panels to contract to the point that unfinished wood will be visible. This "
    "characteristic is most noticeable with painted finishes.  Because Quendar Cabinets, Inc "
    "does not warrant against shrinking panels, we recommend that you consider a door style "
    "which offers our Maple MDF or our Birch species, as the bulk of those center panels are "
    "made from engineered substrate.";
const char kColorMatch[] =
    "Attention: This option is for replacement issues where we will require a component off of "
    "the original job to proceed with the order.  Orders for Color Match replacements will not "
    "be considered complete until we have received the match.  Please provide all customer and "
    "job information on the match before sending it to our customer service department.";
const char kBasicsBox[] =
    "IMPORTANT NOTE:  When finish options are chosen for cabinets with our Basics cabinet box, "
    "the ends of the cabinets will not receive the finish options chosen.  For example, if you "
    "choose a glazed finish, the doors and frames will be glazed, which will change the overall "
    "color.  But because the ends are laminated particle board, they will not be glazed and the "
    "overall color will likely not blend as well with the frames, doors and drawer fronts as "
    "they will when a straight-up stained finish is chosen.  It is up to you, the dealer, to "
    "make certain that this variation will be acceptable, both to you and your clients.  "
    "Quendar Cabinets is offering this option to provide a lower cost solution, and will not "
    "be responsible for any dissatisfaction that might occur a result of the difference in "
    "color.";
const char kLowSheen[] =
    "Note:  You have selected to receive our LOW Sheen topcoat on this order.  This is "
    "considered a FLAT finish.  This is the same sheen that we have been using on our Velto "
    "Styles finishes.  The only difference is that now we give you the choice of using our Low "
    "Sheen topcoat or our Standard Sheen topcoat at no additional cost.";
const char kHighSheen[] =
    "Note:  You have selected to receive our Standard Sheen topcoat on this order.  This is "
    "considered a SATIN finish.  This is the same sheen that we have been using on our standard "
    "stain colors.  The only difference is that now we give you the choice of using our "
    "Standard Sheen topcoat or our Low Sheen topcoat at no additional cost.";
const char kKnottyDoors[] =
    "Warning: Doors in this series feature more knots and a greater degree of color variation, "
    "while frames, ends, mouldings and accessories are from CLEARER LUMBER AND VENEERS.";
const char kRustic[] =
    "Warning: In this series, not only are the doors knotty and rugged looking, the plywood "
    "cabinet components, such as ends and bookcase shelves, are as well, while frames, "
    "mouldings and accessories are from CLEARER LUMBER AND VENEERS.";
const char kBeading[] = "Attention: We do NOT offer Beaded Frames for cabinets greater than 96 "
                        "inches tall.\r\r\rAttention: The Beaded Face Frame Option carries an "
                        "upcharge, please see final quote for pricing.";
const char kWoodGrainBox[] =
    "Note:  You have chosen the woodgrain laminate box, which features wood grain laminate over "
    "particleboard.  This is NOT one of our plywood boxes.";
const char kTandem[] = "Attention: Tandem Drawer Parts have an extended lead-time. If this is "
                       "not what you were expecting, please choose a different Drawer Box type.";
const char kPlainSliceOak[] =
    "You have selected Plain Slice White Oak - Plain slice white oak typically features a "
    "tighter grain pattern but still exhibits similar variations, ranging from straight, tight "
    "grain to wavy patterns, as well as wide cathedrals and swirls.\r\rThe product sampling "
    "available to you may not provide you with an adequate idea of how an installed kitchen or "
    "bathroom vanity will appear. It is your responsibility to decide whether or not the "
    "natural characteristics of finished oak wood will satisfy you.\r\rPlease be sure to read "
    "our \u2018Understanding Plain Slice White Oak\u2019 as a reminder of the details. These are "
    "found in our catalogs.\r\rQuendar Cabinets cannot be held responsible for customer "
    "dissatisfaction that results from the characteristics mentioned above. Upon request, we "
    "will be happy to provide you with consumer Wood Disclaimers.";
const char kRiftCutOak[] =
    "You have selected Rift Cut White Oak - The grain pattern in rift sawn tends to be "
    "straighter with an occasional taper near the end of the grain with pin knots, flakes and "
    "swirls. NOTE: The only components that will be Rift Cut Oak will be the doors and drawers "
    "fronts. Doors and drawer fronts ARE NOT booked matched.\r\rThe product sampling available "
    "to you may not provide you with an adequate idea of how an installed kitchen or bathroom "
    "vanity will appear. It is your responsibility to decide whether or not the natural "
    "characteristics of finished oak wood will satisfy you. \r\rPlease be sure to read our "
    "\u2018Understanding Rift Cut White Oak\u2019 as a reminder of the details. These are found "
    "in our catalogs. \r\rQuendar Cabinets cannot be held responsible for customer "
    "dissatisfaction that results from the characteristics mentioned above. Upon request, we "
    "will be happy to provide you with consumer Wood Disclaimers.";
const char kFinishSidesReset[] =
    "Attention: The Finish Side selections have been reset based on your Cabinet Box "
    "selection.\r\rPlease make sure that your Finish Side selections are complete.";

// Every notice of this file goes through this one information prompt.
void notice(std::string_view text)
{
    ui::prompts().information(text);
}

} // namespace

namespace pricing {

// --- taking a choice ------------------------------------------------------------------------

void RoomsPage::pRoomParm_PreChoiceSelected()
{
    // A choice is taken only from a selected item while the grid's row is from 1 to NoParms. Row 0
    // and rows past the parameter count take none.
    const QListWidgetItem *item = ParmChoiceList->currentItem();
    const int row = RoomParmGrid->currentRow();
    if (!item || !item->isSelected() || row < 1 || row > Catalog->NoParms())
        return;
    // The grid row maps to a parameter number through Catalog->ParmNo, and the item carries its
    // choice number in Qt::UserRole.
    pRoomParmChoiceSelected(Catalog->ParmNo(row), item->data(Qt::UserRole).toInt());
}

void RoomsPage::pRoomParmChoiceSelected(int ParmNo, int ChoiceNo)
{
    // The code is read before the choice is stored, because the branches below, the notices and
    // the finish-side reset all go by it.
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    // The choice is stored before its dependents are recomputed, since they follow the value just
    // taken.
    storeChoice(ParmNo, ChoiceNo);
    recomputeDependents(code, ParmNo);
    // A style or catalog choice ends by showing the defaults and the message. Any other choice
    // only sets the default style parameters.
    if (code == "STY") {
        CheckParms("STY");
        showDefaultsSelected();
        const std::string style = Catalog->ChoiceAbbrev(ParmNo, ChoiceNo);
        // The style notices test the chosen choice's abbreviation: one exact value for one notice,
        // a leading '8' for the other.
        if (style == "JXVJ")
            notice(kFingerPull);
        if (!style.empty() && style[0] == '8')
            notice(kInsetDepth);
    } else if (code == "CAT") {
        // The catalog decides which door, drawer-front, species and exterior choices exist.
        for (const char *cleared : {"UPD", "DRF", "SPC", "EXT"}) {
            // A cleared code the catalog has no parameter for is skipped; the others get choice 0.
            const int parm = Catalog->GetParmNo(cleared);
            if (parm > 0)
                storeChoice(parm, 0);
        }
        setGroupsFromCatalog();
        showPremierNote();
        CheckParms("CAT");
        showDefaultsSelected();
    } else {
        pSetDefaultVeltoStyleParms();
    }
    // The notices and the finish-side reset come before ShowRoomChoices, so the grid shows any
    // sides they reset. The choice list is hidden last.
    showChoiceNotices(code);
    resetFinishSides(code);
    ShowRoomChoices();
    RoomParmGrid->setFocus();
    ParmChoiceList->hide();
}

void RoomsPage::showDefaultsSelected()
{
    // The dealer is asked to check the defaults: the grid shows them behind the message.
    ShowRoomChoices();
    notice(kDefaultsSelected);
}

void RoomsPage::recomputeDependents(const std::string &code, int ParmNo)
{
    // A code the registry does not know recomputes nothing, neither its option nor its dependents.
    const std::optional<catalog::Parm> parm = catalog::findParm(code);
    if (!parm)
        return;
    // A finish first recomputes its option, the parameter numbered one higher. Only a
    // parameter of the current set is recomputed; the catalog's numbering is trusted to put
    // the option there, and a different one is noted.
    const std::string_view option = parm->def->option;
    // The loop runs only for a code with an option. It looks for ParmNo + 1 among the current set
    // of parameters.
    const int next = ParmNo + 1;
    bool inSet = false;
    for (int i = 1; !option.empty() && i <= Catalog->NoParms() && !inSet; ++i)
        inSet = Catalog->ParmNo(i) == next;
    // A mismatched code is only reported and is still reset. For example, with parameter 20 and an
    // option registered for it, a parameter 21 of another code is noted and reset anyway.
    if (inSet) {
        const std::string nextCode = Catalog->fGetRoomParmCode(next);
        if (nextCode != option)
            parmProblem("parameter " + std::to_string(next) + " after " + code + " is " + nextCode +
                        ", not " + std::string(option));
        pResetVeltoStyleParm(next);
    }
    // Of the dependents the registry lists for the code, only those the current catalog has are
    // reset.
    for (const std::string &dependent : catalog::dependentsOf(code))
        if (Catalog->fFindParmCode(dependent))
            pResetVeltoStyleParm(Catalog->GetParmNo(dependent));
}

// --- notices --------------------------------------------------------------------------------

void RoomsPage::showChoiceNotices(const std::string &code)
{
    // Each test below stands alone, so one choice can bring several notices. A finish that is both
    // custom and non-standard asks for its colour code twice.
    const bool finish = code == "FIN" || code == "FN1" || code == "FN2";
    const bool sheen = code == "FSN" || code == "FS1" || code == "FS2";
    if (finish && Quote->fIsNaturalFinish(code))
        notice(naturalFinishNotice(m_workstation.services().state.CompanyName));
    // The custom colour code is asked for right after its notice, while the dealer has just read
    // it.
    if (finish && Quote->fIsCustomColor(code)) {
        notice(customColourNotice());
        pEnterCustomFinColor(code);
    }
    if (finish && Quote->fIsNonStandardColor(code)) {
        notice(sampleNotice());
        pEnterCustomFinColor(code);
    }
    if (finish && Quote->fIsCustomMelColor(code)) {
        notice(customColourNotice());
        pEnterCustomMelColor(code);
    }
    if (finish) {
        const int style = Quote->StyleNo();
        // The panel warning needs a known style, a paint finish and a panel that shrinks. It is
        // skipped for a custom-ordered style in MDF.
        if (style > 0 && Catalog->FindStyle(style) &&
            !(Catalog->fCabStyleCustomOrdered() && Catalog->fGetSpecies() == "MDF") &&
            Quote->fGetFinishIsPaint(code) && Catalog->fCabStylePanelShrinks())
            notice(kPaintOnPanels);
    }
    if (finish && Quote->fIsColorMatch(code))
        notice(kColorMatch);
    if ((code == "FOP" || code == "FO1" || code == "FO2") && Quote->fBasicsBox())
        notice(kBasicsBox);
    if (sheen && Quote->fFinishSheenIsLow(code))
        notice(kLowSheen);
    if (sheen && Quote->fFinishSheenIsHigh(code))
        notice(kHighSheen);
    if (code == "SPC" && Quote->fSpecieIsCaswyns(code))
        notice(kKnottyDoors);
    if (code == "SPC" && Quote->fSpecieIsTarvel(code))
        notice(kRustic);
    if (code == "FCB" && Quote->fIsNonStandardCombo(code))
        notice(nonStandardComboNotice());
    if (code == "FPR" && Quote->fIsFrameProfileBeading())
        notice(kBeading);
    if (code == "CBX" && Quote->fIsCabBoxWoodGrain(code))
        notice(kWoodGrainBox);
    if (code == "DRA" && Quote->fRoomIsTandem())
        notice(kTandem);
    // The oak notices follow the room's species abbreviation, which both a style and a species
    // choice can change.
    if (code == "STY" || code == "SPC") {
        const std::string specie = pricing::roomSpecieAbbrev();
        if (specie == "OWP")
            notice(kPlainSliceOak);
        if (specie == "OWR")
            notice(kRiftCutOak);
    }
    // Ends by positioning on the room as readRoomContext reads it after all the checks above.
    pricing::positionOnRoom(pricing::readRoomContext());
}

// --- custom colour codes --------------------------------------------------------------------

void RoomsPage::pEnterCustomFinColor(const std::string &Code)
{
    // A finish colour code carries the year it was registered: last year's, this year's or
    // next year's.
    const int yy = text::decodeDate(os::env().nowLocal()).year % 100;
    // The year's last two digits set the range. When they are 25, codes from 240000 to 259999 are
    // taken.
    enterColorCode(Code, (yy - 1) * 10000, (yy + 1) * 10000);
}

void RoomsPage::pEnterCustomMelColor(const std::string &Code)
{
    // The upper bound is exclusive, so codes run from 0 to 9998.
    enterColorCode(Code, 0, 9999);
}

void RoomsPage::enterColorCode(const std::string &Code, int lower, int upper)
{
    // For code FIN the column is "CustomFIN". Without that column the problem is reported and no
    // code is asked for.
    const std::string column = "Custom" + Code;
    if (!Quote->Rooms.fieldExists(column)) {
        parmProblem("room parameter " + Code + ": the room table has no column " + column +
                    " for its colour code");
        return;
    }
    // The box is shown again until a number in range is typed or the box is cancelled.
    for (;;) {
        const std::optional<std::string> typed =
            ui::prompts().input("Enter Custom Color Code", "Enter a Color Code", "0");
        // Cancelling stores an empty code, replacing any code stored before.
        if (!typed) {
            Quote->pSetRoomsCustomFin(Code, "");
            return;
        }
        // Text that does not parse as a 32-bit integer is reported and asked for again.
        const std::optional<std::int32_t> value = text::parseInt32(*typed);
        if (!value) {
            ui::prompts().showMessage("\"" + *typed + "\"  Is Not A Valid Number");
            continue;
        }
        // The lower bound is inclusive and the upper one exclusive, although the message says
        // "between".
        if (*value < lower || *value >= upper) {
            ui::prompts().showMessage("InValid Value: value must be between " +
                                      std::to_string(lower) + " and " + std::to_string(upper));
            continue;
        }
        // What is stored is the parsed number's decimal text, not the text as typed.
        Quote->pSetRoomsCustomFin(Code, std::to_string(*value));
        return;
    }
}

// --- finish sides ---------------------------------------------------------------------------

void RoomsPage::resetFinishSides(const std::string &code)
{
    // Only a cabinet box or catalog choice can change the finish sides.
    if (code != "CBX" && code != "CAT")
        return;
    const catalog::RoomChoices room = pricing::readRoomContext();
    // Nothing is reset without a box in the room or when the box is not frameless.
    if (room.box <= 0 || !Catalog->fCabBoxConstFrameless())
        return;
    // The finish key depends on whether the room has a style (style above 0).
    const std::string type = Catalog->fFramelessFinishKey(room.style > 0, 0);
    // The count of parts whose finish side changed decides the notice below.
    int changed = Quote->fCycleThruPartsAndResetFinishSide(type);
    pricing::positionOnRoom(room);
    // When the catalog finishes or unfinishes sides itself, the parts are still reset, but the
    // notice is suppressed. For example, 3 changed parts show the notice only without either
    // automatic setting.
    if (Catalog->AutoFinishedSides() || Catalog->AutoUNFinishedSides())
        changed = 0;
    if (changed > 0)
        notice(kFinishSidesReset);
}

} // namespace pricing
