// The across-all-styles comparison: what each room of the quote would cost in every checked
// door style and every box construction the style admits. Each room is priced by report
// passes of style 5, whose room-totals band writes the rows of AcrossAllStyles; the rows are
// then shown by rbAAS. The quote is left as it was: each room's rows are kept before its
// passes and all of them written back when the comparison ends, also when it fails.

#include "pricing/menus/hidden_features.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/room_rules.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "quotes/quote.h"
#include "reports/qr.h"

#include <stdexcept>

namespace pricing {

namespace {

// The numbers of the catalog's box constructions in table order.
std::vector<int> boxConstructions()
{
    std::vector<int> boxes;
    db::Table &table = Catalog->dataset(CatalogDs::TCabBoxConst);
    for (table.first(); !table.eof(); table.next())
        boxes.push_back(int(table.field("CBXNo").asInt()));
    return boxes;
}

bool oneOf(const std::string &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (code == c)
            return true;
    return false;
}

} // namespace

std::vector<std::string> HiddenFeatures::pickAcrossStyles()
{
    ui::prompts().runModal(*frmAcrossStyles);
    std::vector<std::string> styles;
    for (const textform::CatalogStyle &style : textform::enabledStyles(*Catalog))
        if (frmAcrossStyles->fIsStyleChecked(style.name))
            styles.push_back(style.name);
    return styles;
}

void HiddenFeatures::CheckParmsAcross()
{
    m_links.applyDuoToneRule();
    // The context is read once: the passes compare styles, not the order of the parameters.
    const catalog::RoomChoices room = readRoomContext();
    for (int i = 1; i <= Catalog->NoParms(); ++i) {
        const int parm = Catalog->ParmNo(i);
        const std::string code = Catalog->fGetRoomParmCode(parm);
        if (code == "CBX")
            continue;
        const bool hardware = oneOf(code, {"HIN", "DRA", "HDO", "HDR", "HAN"});
        const bool finish =
            oneOf(code, {"FIN", "FOP", "FN1", "FO1", "FN2", "FO2", "FSN", "FS1", "FS2"});
        if (!hardware && !finish && code != "PAK")
            continue;
        const catalog::ItemList items = catalogItems(parm);
        int choice = fGetOnlyAllowedChoice(parm, items, room);
        if (choice < 0 && hardware) {
            // The room's own choice where the style still admits it.
            const int saved = Quote->fGetQueryChoiceNo(parm);
            choice = fAnyChoiceAllowed(saved, parm, items, room)
                         ? saved
                         : fGetFirstAllowedChoice(parm, items, room);
        } else if (choice < 0 && finish) {
            choice = fGetFirstAllowedChoice(parm, items, room);
        } else if (choice < 0) {
            const int fallback = Quote->fGetPackageUserDefault();
            choice = fallback > 0 && choiceAllowed(parm, fallback, code, room)
                         ? fallback
                         : fGetFirstAllowedChoiceNoFin(parm, items, room);
        }
        // A choice that stays needs no write.
        choice = std::max(choice, 0);
        if (choice != roomChoiceNo(parm))
            m_links.storeChoice(parm, choice);
    }
}

void HiddenFeatures::pPrintAcrossAllStyles(bool /*InPrint*/)
{
    if (!m_checks.pCheckQuoteMenuItem())
        return;
    if (!m_links.fShowPrintOptions(false, false))
        return;
    ui::prompts().runModal(*frmAcrossStyles);
    if (frmAcrossStyles->fGetNumberItemsChecked() == 0)
        return;
    // The style filter is the catalog's again however the pricing ends.
    struct FilterGuard
    {
        ~FilterGuard() { Catalog->pClearCabStylesFilter(); }
    } filter;
    if (QR)
        QR->pClearAndSetmemAAS();
    const bool byStyle = ui::prompts().confirm("To Sort by Style click Yes\rTo Sort by Price "
                                               "click No") == ui::Answer::Yes;
    Quote->pSetAAS_Index(byStyle ? "PRIMARY" : "SECONDARY");
    pPrintAcrossAllStylesQR();
    if (services().showAcrossAllStyles)
        services().showAcrossAllStyles();
}

void HiddenFeatures::pPrintAcrossAllStylesQR()
{
    WaitCursor wait;
    Quote->pEmptyAcrossAllStyles();
    const std::vector<textform::CatalogStyle> styles = textform::enabledStyles(*Catalog);
    const std::vector<int> boxes = boxConstructions();
    const int styleParm = Catalog->GetParmNo("STY");
    const int catalogParm = Catalog->GetParmNo("CAT");
    const int boxParm = Catalog->GetParmNo("CBX");
    const std::string quoteNo = std::to_string(Quote->fGetQuoteNo());
    std::vector<TQuote::KeptRoom> kept;
    try {
        for (Quote->Rooms.first(); !Quote->Rooms.eof(); Quote->Rooms.next()) {
            kept.push_back(Quote->fKeepRoom());
            const std::string roomId = std::to_string(Quote->fGetRoomIdInteger());
            const int roomNo = Quote->Rooms.field("RoomNo").asInt();
            Quote->pGoSaveRoomToQuery(quoteNo, roomId);
            for (const textform::CatalogStyle &style : styles) {
                if (!frmAcrossStyles->fIsStyleChecked(style.name))
                    continue;
                Catalog->FindStyle(style.number);
                if (!Catalog->fCatalogLookup().empty())
                    m_links.storeChoice(catalogParm, Catalog->fGetCatalogChoiceNo());
                m_links.storeChoice(styleParm, style.number);
                for (const int box : boxes) {
                    const catalog::RoomChoices room = readRoomContext();
                    if (!choiceAllowed(boxParm, box, "CBX", room))
                        continue;
                    m_links.storeChoice(boxParm, box);
                    CheckParmsAcross();
                    if (!services().acrossAllStylesPass(roomNo))
                        throw std::runtime_error(
                            "The across-all-styles pricing of room " + std::to_string(roomNo) +
                            " failed: " + (QR ? QR->lastError() : std::string()));
                }
            }
            Quote->pRestoreRoomToOriginalConfig(quoteNo, roomId);
            Quote->pAdjustAcrossAllStylesTable();
        }
    } catch (...) {
        Quote->pPutBackRooms(kept);
        throw;
    }
    Quote->pPutBackRooms(kept);
}

} // namespace pricing
