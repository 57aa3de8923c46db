// Adding a catalog part to the current room from the tree or the search list: the notices and
// confirmations the part calls for, the price check, the new row with its forced finish side
// and part type, the custom-dimension dialog and the custom cabinet; and "&Modify".

#include "pricing/pages/cabinets/cabinets_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricecalc/part_display.h"
#include "pricecalc/part_inputs.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/cabinets/mods_dialog.h"
#include "quotes/quote.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

constexpr int kCustomCabinet = 100;

const char *const kHazardous = "ATTENTION:\r\rThe item that you have chosen is considered "
                               "hazardous material\rand requires an additional shipping charge.";
const char *const kColorBlocks =
    "Attention:  Color blocks are not available in all color combinations.  Before ordering, "
    "please review the list of available color blocks provided in your Quendar Cabinets binder "
    "or the list provided on our website.\r\rClick Yes to add this item.  Click No to cancel";
const char *const kCustomCabinetDesigner =
    "Attention:  You are about to launch the Custom Cabinet Designer.   \r\rIf you decide to "
    "change the Style that does not allow a Custom Cabinet (IE BO1 or BO2 ) after you have "
    "created a Custom Cabinet, please be mindful that the Custom Cabinet will be deleted and you "
    "will have to recreate it!\r\rClick Yes to launch Designer.  Click No to cancel";
const char *const kTall =
    "ATTENTION:\r\rCabinetry greater than 96\" high will be constructed using two\rsided "
    "veneered plywood.  These ends will automatically be\rfinished 2sided, leaving all other "
    "interior parts standard.\r\rIf a fully finished interior is preferred, please add the "
    "\r\"Finished Interior\" modification.";

// Whether the part of group GroupNo named PartName may have modifications: its group allows
// them (a group the catalog lacks says so and counts as allowing for group 0 only); a part the
// catalog lacks says so and has none.
bool fPartHasModifications(int GroupNo, const std::string &PartName)
{
    const bool start = GroupNo == 0;
    if (!Catalog->FindGroup(GroupNo))
        return start;
    if (Catalog->dataset(CatalogDs::CabGroups).field("WithMods").asBool()) {
        if (!Catalog->FindPart(PartName)) {
            pricecalc::pShowPartNotFound(PartName);
            return false;
        }
        return true;
    }
    ui::prompts().information("This Part Has No Modifications");
    return start;
}

// The part sizes itself: square inch (80-99), square foot or metric.
bool sizedPart()
{
    return Catalog->fCustomPartTypeSqInch() || Catalog->fCustomPartTypeSqFeet() ||
           Catalog->fCustomPartTypeMetric();
}

} // namespace

namespace pricing {

void CabinetsPage::pPreAppendOrInsertCabinet(bool CatalogTree, bool AppendIt)
{
    std::string name;
    if (CatalogTree) {
        name = selectedOutlinePart();
    } else if (const QListWidgetItem *item = lstSearch->currentItem(); item && item->isSelected()) {
        name = item->text().toStdString();
    }
    if (name.empty())
        return;
    // The notices judge the part chosen, whatever part was looked up last.
    const bool found = Catalog->FindPart(name);
    if (found && Catalog->fHazardousMaterial())
        ui::prompts().information(kHazardous);
    if (name == "SS1BLOCK" && !fSS1BlockMessage())
        return;
    if (name == "Cust-Cabinet" && !fCustCabinetMessage())
        return;
    if (found && Catalog->fTallCabinet())
        ui::prompts().information(kTall);
    pAppendOrInsertCabinet(name, AppendIt);
}

bool CabinetsPage::fSS1BlockMessage()
{
    return ui::prompts().confirmYes(kColorBlocks);
}

bool CabinetsPage::fCustCabinetMessage()
{
    return ui::prompts().confirmYes(kCustomCabinetDesigner);
}

void CabinetsPage::pAppendOrInsertCabinet(const std::string &CabinetName, bool AppendIt,
                                          bool FromEnter)
{
    pricing::WaitCursor wait;
    struct Finish
    {
        CabinetsPage *page;
        ~Finish()
        {
            if (page->txtSearch->isVisible()) {
                page->txtSearch->setFocus();
                page->txtSearch->selectAll();
            }
        }
    } finish{this};

    Catalog->fFindCabBoxConst(Quote->fGetCurrRoomParmNo("CBX"));
    if (!Catalog->FindPart(CabinetName)) {
        pricecalc::pShowPartNotFound(CabinetName);
        return;
    }
    const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(*Catalog, *Quote);
    if (!pricecalc::fPartPriceAvailable(*Catalog, CabinetName,
                                        pricecalc::gatherPartInputs(*Catalog, room)))
        return;
    const bool customCabinet = Catalog->fCustomCabinet();
    const bool sized = sizedPart();
    // Insert: the new part takes the number of the current part, which moves up with the rest.
    const int partId = AppendIt || Quote->Parts.isEmpty() ? 0 : Quote->fGetPartIdInteger();
    Quote->pQuoteAppendCabinet(
        CabinetName, partId, [this](int finish) { return pCheckFinishAllSides(finish); },
        customCabinet ? kCustomCabinet : 0);
    pRefreshCabinetGrid();
    if (sized)
        pDoCustomDimensions(false);
    if (customCabinet && !FromEnter)
        pCreateCustomCabinet();
}

int CabinetsPage::pCheckFinishAllSides(int FinishSType)
{
    return Quote->fForcedSideSelection("FinishSType", FinishSType);
}

void CabinetsPage::pCreateCustomCabinet()
{
    m_links.showCustomCabinetDesigner(true);
    if (m_links.customCabinetDesigner)
        m_links.customCabinetDesigner(Quote->fGetCustomerNo(), Quote->CompanyName(),
                                      Quote->fGetPONo());
}

void CabinetsPage::CatalogOutlineKeyPress(int Key)
{
    if (Key != 13)
        return;
    QTreeWidgetItem *item = CatalogOutline->currentItem();
    if (!item)
        return;
    if (const std::string name = selectedOutlinePart(); !name.empty())
        pAppendOrInsertCabinet(name, true, true);
    else
        item->setExpanded(true);
}

void CabinetsPage::CabModifyBtnClick()
{
    if (Quote->NoParts() > 0 &&
        fPartHasModifications(Quote->Parts.field("GroupNo").asInt(), Quote->PartName())) {
        pricing::StoreCabinet cabinet;
        ModsDialog->runFor(cabinet);
        // The grid's Mods column shows the count the dialog stored.
        pRefreshCabinetGrid();
    }
    if (auto *grid = findChild<QTableWidget *>("CabinetGrid"))
        grid->setFocus();
}

} // namespace pricing
