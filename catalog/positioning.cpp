/*
 * Moves the catalog's tables to a wanted row and reads names and numbers from it. Every seek goes
 * through seekKey, which moves the dataset to the key and, when given a message, shows an error on
 * a miss. A true result therefore leaves that row current for the text() and integer() reads that
 * follow. Room parameters are found by code or by number, with a per-table cache of code-to-number
 * answers. choiceText sends a choice either to the code's own table from the registry or to the
 * RmParmChoices rows. The reverse lookups turn an abbreviation back into a choice number.
 */
#include "catalog/catalog.h"

#include "catalog/choice_tables.h"
#include "catalog/index_switch.h"
#include "catalog/parm_registry.h"
#include "platform/ui/prompts.h"

// Map: seeks by number, two-part seeks and FindPart, room parameters, the choice dispatch,
// numbers from abbreviations.

namespace {

using Ds = CatalogDs;
using namespace catalog::tables;

std::string notFound(std::string_view kind, int number)
{
    return std::string(kind) + ":  \"" + std::to_string(number) + " Not Found";
}

} // namespace

// --- seeks ---------------------------------------------------------------------------------

bool TCatalog::seekKey(CatalogDs id, const std::vector<db::Value> &key, const std::string &message)
{
    if (dataset(id).findKey(key))
        return true;
    // An empty message makes the seek silent; callers pass "" wherever a miss is an expected
    // answer.
    if (!message.empty())
        ui::prompts().error(message);
    return false;
}

bool TCatalog::seekNumber(const catalog::ChoiceTable &table, int number)
{
    // A table with an empty kind is searched silently; otherwise a miss shows a message built from
    // kind and number.
    return seekKey(table.ds, {number}, table.kind.empty() ? "" : notFound(table.kind, number));
}

bool TCatalog::FindStyle(int StyleNo)
{
    return seekNumber(kStyles, StyleNo);
}
bool TCatalog::FindGroup(int GroupNo)
{
    return seekKey(Ds::CabGroups, {GroupNo}, "Group No " + std::to_string(GroupNo) + " Not Found");
}
bool TCatalog::FindClass(int ClassNo)
{
    return seekKey(Ds::CabClasses, {ClassNo},
                   "Class No:  " + std::to_string(ClassNo) + "  Not Found ");
}
bool TCatalog::fFindCabBoxConst(int InCBXNo)
{
    return seekNumber(kBoxConsts, InCBXNo);
}
bool TCatalog::fFindUpperDoorChoice(int InUPDNo)
{
    return seekNumber(kUpperDoors, InUPDNo);
}
bool TCatalog::fFindDrawerFrontChoice(int InDRFNo)
{
    return seekNumber(kDrawerFronts, InDRFNo);
}
bool TCatalog::fFindSpecieChoice(int InSPCNo)
{
    return seekNumber(kSpecies, InSPCNo);
}
bool TCatalog::fFindCatalogChoice(int InCATNo)
{
    return seekNumber(kCatalogs, InCATNo);
}
bool TCatalog::fFindCustUpDoorChoice(int InCUPDNo)
{
    return seekNumber(kCustUpDoors, InCUPDNo);
}
bool TCatalog::fFindCustLoDoorChoice(int InCLODNo)
{
    return seekNumber(kCustLoDoors, InCLODNo);
}
bool TCatalog::fFindCustShallowDFChoice(int InCDFSNo)
{
    return seekNumber(kCustShallowDFs, InCDFSNo);
}
bool TCatalog::fFindCustDeepDFChoice(int InCDFDNo)
{
    return seekNumber(kCustDeepDFs, InCDFDNo);
}
bool TCatalog::fFindCustOutEdgeChoice(int InNo)
{
    return seekNumber(kCustOutEdges, InNo);
}
bool TCatalog::fFindCustInEdgeChoice(int InNo)
{
    return seekNumber(kCustInEdges, InNo);
}
bool TCatalog::fFindCustStileWidthChoice(int InNo)
{
    return seekNumber(kCustStileWidths, InNo);
}
bool TCatalog::fFindCustPanelChoice(int InNo)
{
    return seekNumber(kCustPanels, InNo);
}

bool TCatalog::FindParmChoice(int ParmNo, int ChoiceNo)
{
    return seekKey(Ds::ParmChoices, {ParmNo, ChoiceNo},
                   "Parameter/Choice: \"" + std::to_string(ParmNo) + "/" +
                       std::to_string(ChoiceNo) + "\"  Not Found ");
}
bool TCatalog::FindParmChoiceNoErrorMsg(int ParmNo, int ChoiceNo)
{
    return seekKey(Ds::ParmChoices, {ParmNo, ChoiceNo}, "");
}
bool TCatalog::FindParmOption(int ParmNo, int ChoiceNo)
{
    return seekKey(Ds::TParmOptions, {ParmNo, ChoiceNo}, "");
}
bool TCatalog::FindCustDoorParmOption(int ParmNo, int ChoiceNo)
{
    // Any std::exception thrown by the seek is reported as not found, with no prompt.
    try {
        return seekKey(Ds::TCustDoorOptions, {ParmNo, ChoiceNo}, "");
    } catch (const std::exception &) {
        return false;
    }
}
bool TCatalog::FindCabMod(int GroupNo, int ModNo)
{
    return seekKey(Ds::CabMods, {GroupNo, ModNo},
                   "Modification No " + std::to_string(ModNo) + " Not Found");
}
bool TCatalog::FindCabModNoErrorMsg(int GroupNo, int ModNo)
{
    return seekKey(Ds::CabMods, {GroupNo, ModNo}, "");
}

bool TCatalog::FindPart(const std::string &PartName)
{
    // Reset first, so after a miss CurrentPartType is 0 rather than the previous part's type.
    CurrentPartType = 0;
    if (!seekKey(Ds::Cabinets, {PartName}, ""))
        return false;
    CurrentPartType = integer(Ds::Cabinets, "PartType");
    return true;
}

// --- room parameters -----------------------------------------------------------------------

int TCatalog::ParmNo(int index) const
{
    // index is 1-based: ParmNo(1) reads ParmNames[0]. An index of 0, or one above NoParms(), makes
    // at() throw std::out_of_range.
    return ParmNames.at(size_t(index - 1)).number;
}

int TCatalog::NoParms() const
{
    return int(ParmNames.size());
}

bool TCatalog::fFindParmCode(const std::string &ParmCode)
{
    // The shortcut seeks by number, so it needs the table on PRIMARY. A cached 0 marks a code
    // already known to be absent and returns false without a seek.
    db::Table &parms = dataset(Ds::RmParms);
    // A known code is found again on the number index without switching indexes.
    if (const std::optional<int> known = knownParmNo(ParmCode);
        known && parms.indexName() == "PRIMARY")
        return *known > 0 && parms.findKey({*known});
    bool found;
    {
        catalog::IndexSwitch onCode(parms, "ParmCodeIndex");
        found = parms.findKey({ParmCode});
    }
    // The answer is stored, 0 for a miss, only while the cache belongs to this table object;
    // knownParmNo is what assigns the cache to a table.
    if (parms.isOpen() && m_parmNumbers.table == &parms)
        m_parmNumbers.byCode[ParmCode] = found ? integer(Ds::RmParms, "ParmNo") : 0;
    return found;
}

std::optional<int> TCatalog::knownParmNo(const std::string &ParmCode)
{
    // Codes and numbers of the parameters never change while the table is open: a code looked
    // up once is answered again without a seek, on whatever index the table is.
    db::Table &parms = dataset(Ds::RmParms);
    if (!parms.isOpen())
        return std::nullopt;
    // A different table object, such as one opened again, starts with an empty cache.
    if (m_parmNumbers.table != &parms)
        m_parmNumbers = {&parms, {}};
    const auto known = m_parmNumbers.byCode.find(ParmCode);
    if (known == m_parmNumbers.byCode.end())
        return std::nullopt;
    return known->second;
}

int TCatalog::GetParmNo(const std::string &ParmCode)
{
    // A cached answer does not move the RmParms row, so GetParmNo cannot be relied on to leave the
    // code's row current. An unknown code gives 0.
    if (const std::optional<int> known = knownParmNo(ParmCode))
        return *known;
    return fFindParmCode(ParmCode) ? integer(Ds::RmParms, "ParmNo") : 0;
}

bool TCatalog::fFindParmCodeEnabled(const std::string &ParmCode)
{
    // The global enabled check runs only when the code was found, on the row just found.
    return fFindParmCode(ParmCode) && fCheckGlobalParmEnabled();
}

std::string TCatalog::fGetRoomParmCode(int InParmNo)
{
    std::string code;
    {
        // Searches by number on PRIMARY whatever index the table was on.
        catalog::IndexSwitch onNumber(dataset(Ds::RmParms), "PRIMARY");
        if (dataset(Ds::RmParms).findKey({InParmNo}))
            code = text(Ds::RmParms, "ParmCode");
    }
    // A miss leaves code empty, shows an error and returns "".
    if (code.empty())
        ui::prompts().error("Parm No " + std::to_string(InParmNo) + " Not Found");
    return code;
}

// --- the choice dispatch -------------------------------------------------------------------

std::string TCatalog::choiceText(int ParmNo, int ChoiceNo, ChoiceText what)
{
    // A choice number of 0 or below means no choice: the result is "" with no seek and no prompt.
    if (ChoiceNo <= 0)
        return "";
    // An unknown parameter number shows an error and gives "". findParm does not know "", so the
    // lookup falls through to RmParmChoices.
    const std::string code = fGetRoomParmCode(ParmNo);
    const bool abbrev = what == ChoiceText::Abbrev || what == ChoiceText::Lookup;
    const auto parm = catalog::findParm(code);
    // Codes with their own table read from it, including custom-door parts such as "COE-U", which
    // use their family's table. All other codes read the RmParmChoices row keyed by parameter and
    // choice.
    const catalog::ChoiceTable *table = parm ? parm->choices() : nullptr;
    if (!table) {
        // Only the species variant searches silently; the other variants show an error on a miss.
        const bool found = what == ChoiceText::NameSpecies
                               ? FindParmChoiceNoErrorMsg(ParmNo, ChoiceNo)
                               : FindParmChoice(ParmNo, ChoiceNo);
        if (!found)
            return "";
        // Lookup reads ChoiceLookup, Abbrev reads ChoiceAbbrev, and every name variant reads
        // ChoiceName.
        return shortText(Ds::ParmChoices, what == ChoiceText::Lookup ? "ChoiceLookup"
                                          : abbrev                   ? "ChoiceAbbrev"
                                                                     : "ChoiceName");
    }
    if (!seekNumber(*table, ChoiceNo))
        return "";
    // An own table has a single short column for both Abbrev and Lookup, so those two give the
    // same text here.
    std::string result = shortText(table->ds, abbrev ? table->abbrev : table->name);
    // With NameSpecies, a style whose SpecieColumn is "OAK" gets " - Oak - Red Plain" appended,
    // and an unlisted column adds nothing. With NameDeluxe, a custom-ordered style gets " -
    // *DELUXE*".
    if (table == &kStyles && what == ChoiceText::NameSpecies) {
        const std::string species = fSpecies(text(Ds::CabStyles, "SpecieColumn"));
        if (!species.empty())
            result += " - " + species;
    } else if (table == &kStyles && what == ChoiceText::NameDeluxe && fCabStyleCustomOrdered()) {
        result += " - *DELUXE*";
    }
    return result;
}

std::string TCatalog::ChoiceName(int ParmNo, int ChoiceNo)
{
    return choiceText(ParmNo, ChoiceNo, ChoiceText::Name);
}
std::string TCatalog::fChoiceNameSpecies(int ParmNo, int ChoiceNo)
{
    return choiceText(ParmNo, ChoiceNo, ChoiceText::NameSpecies);
}
std::string TCatalog::ChoiceAbbrev(int ParmNo, int ChoiceNo)
{
    return choiceText(ParmNo, ChoiceNo, ChoiceText::Abbrev);
}
std::string TCatalog::fGetChoiceNameDE(int ParmNo, int ChoiceNo)
{
    return choiceText(ParmNo, ChoiceNo, ChoiceText::NameDeluxe);
}
std::string TCatalog::ChoiceLookup(int ParmNo, int ChoiceNo)
{
    return choiceText(ParmNo, ChoiceNo, ChoiceText::Lookup);
}

std::string TCatalog::fGetRmParmChoiceLookup(int ParmNo, int ChoiceNo)
{
    if (!FindParmChoice(ParmNo, ChoiceNo))
        return "";
    const std::string lookup = text(Ds::ParmChoices, "ChoiceLookup");
    // An empty lookup falls back to the abbreviation. A missing row shows an error and gives "".
    return lookup.empty() ? text(Ds::ParmChoices, "ChoiceAbbrev") : lookup;
}

bool TCatalog::GetParmChoice(const std::string &ParmCode, int ChoiceNo)
{
    // An unknown code becomes parameter 0, so the seek then misses and shows an error with 0 in
    // the message.
    return FindParmChoice(GetParmNo(ParmCode), ChoiceNo);
}

std::string TCatalog::fSpecies(const std::string &InSpecieColumn)
{
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"WHT", "Thermofoil"},      {"MAP", "Maple"},           {"POP", "Poplar"},
        {"OAK", "Oak - Red Plain"}, {"CHR", "Cherry"},          {"HKY", "Hickory"},
        {"BIR", "Birch"},           {"MDF", "Maple MDF Panel"}, {"OWP", "Oak - White Plain"},
        {"OWR", "Oak - White Rift"}};
    // The match is exact and case-sensitive, so "oak" or an unlisted column gives "".
    for (const auto &[code, name] : names)
        if (InSpecieColumn == code)
            return std::string(name);
    return "";
}

// --- numbers from abbreviations ------------------------------------------------------------

void TCatalog::lastMatch(const catalog::ChoiceTable &table, const std::string &InValue,
                         int &OutParmInt)
{
    // Set to 0 first, so it stays 0 when no row matches.
    OutParmInt = 0;
    db::Table &t = dataset(table.ds);
    // Scans every row in the current index order and overwrites on each match, so with duplicate
    // abbreviations the last row seen wins. The scan ends past the last row, so callers must seek
    // again before reading fields.
    for (t.first(); !t.eof(); t.next())
        if (text(table.ds, table.abbrev) == InValue)
            OutParmInt = integer(table.ds, table.no);
}

void TCatalog::pGetNewSTYInfo(const std::string &InValueSTY, int &OutParmInt)
{
    lastMatch(kStyles, InValueSTY, OutParmInt);
}
void TCatalog::pGetNewCBXInfo(const std::string &v, int &out)
{
    lastMatch(kBoxConsts, v, out);
}
void TCatalog::pGetNewUPDInfo(const std::string &v, int &out)
{
    lastMatch(kUpperDoors, v, out);
}
void TCatalog::pGetNewDRFInfo(const std::string &v, int &out)
{
    lastMatch(kDrawerFronts, v, out);
}
void TCatalog::pGetNewSPCInfo(const std::string &v, int &out)
{
    lastMatch(kSpecies, v, out);
}
void TCatalog::pGetNewCATInfo(const std::string &v, int &out)
{
    lastMatch(kCatalogs, v, out);
}
void TCatalog::pGetNewCUPDInfo(const std::string &v, int &out)
{
    lastMatch(kCustUpDoors, v, out);
}
void TCatalog::pGetNewCLODInfo(const std::string &v, int &out)
{
    lastMatch(kCustLoDoors, v, out);
}
void TCatalog::pGetNewCDFSInfo(const std::string &v, int &out)
{
    lastMatch(kCustShallowDFs, v, out);
}
void TCatalog::pGetNewCDFDInfo(const std::string &v, int &out)
{
    lastMatch(kCustDeepDFs, v, out);
}
void TCatalog::pGetNewCOEInfo(const std::string &v, int &out)
{
    lastMatch(kCustOutEdges, v, out);
}
void TCatalog::pGetNewCIEInfo(const std::string &v, int &out)
{
    lastMatch(kCustInEdges, v, out);
}
void TCatalog::pGetNewCSWInfo(const std::string &v, int &out)
{
    lastMatch(kCustStileWidths, v, out);
}
void TCatalog::pGetNewCPNInfo(const std::string &v, int &out)
{
    lastMatch(kCustPanels, v, out);
}

int TCatalog::numberByAbbrev(const catalog::ChoiceTable &table, const std::string &abbrev)
{
    db::Table &t = dataset(table.ds);
    // Reads the number while still on the abbreviation index, then always leaves the table on
    // PRIMARY, whatever index it was on before.
    t.setIndexName(table.abbrevIndex);
    // A missing abbreviation gives 0.
    const int number = t.findKey({abbrev}) ? integer(table.ds, table.no) : 0;
    t.setIndexName("PRIMARY");
    return number;
}

int TCatalog::fGetChoiceNoFromSPCAbrrev(const std::string &c)
{
    return numberByAbbrev(kSpecies, c);
}
int TCatalog::fGetStyleNoFromStyleAbbrev(const std::string &c)
{
    return numberByAbbrev(kStyles, c);
}
int TCatalog::fGetChoiceNoFromAbrrev(const std::string &c)
{
    return numberByAbbrev(kParmChoices, c);
}
int TCatalog::fGetChoiceNoFromCBXAbrrev(const std::string &c)
{
    return numberByAbbrev(kBoxConsts, c);
}
int TCatalog::fGetChoiceNoFromCATAbrrev(const std::string &c)
{
    return numberByAbbrev(kCatalogs, c);
}
int TCatalog::fGetChoiceNoFromUPDAbrrev(const std::string &c)
{
    return numberByAbbrev(kUpperDoors, c);
}
int TCatalog::fGetChoiceNoFromDRFAbrrev(const std::string &c)
{
    return numberByAbbrev(kDrawerFronts, c);
}
int TCatalog::fGetChoiceNoFromCustUPDAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustUpDoors, c);
}
int TCatalog::fGetChoiceNoFromCustLODAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustLoDoors, c);
}
int TCatalog::fGetChoiceNoFromCustShallowDFAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustShallowDFs, c);
}
int TCatalog::fGetChoiceNoFromCustDeepDFAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustDeepDFs, c);
}
int TCatalog::fGetChoiceNoFromCustOutsideEdgeAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustOutEdges, c);
}
int TCatalog::fGetChoiceNoFromCustInsideEdgeAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustInEdges, c);
}
int TCatalog::fGetChoiceNoFromCustStileWidthAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustStileWidths, c);
}
int TCatalog::fGetChoiceNoFromCustPanelAbrrev(const std::string &c)
{
    return numberByAbbrev(kCustPanels, c);
}

int TCatalog::fGetModMullionDoorChoiceNo(const std::string &InName)
{
    // Looks up by name on the SPCName index and returns that row's UPDNo, or 0 for an unknown
    // name.
    catalog::IndexSwitch byName(dataset(Ds::TModMullionDoorChoice), "SPCName");
    return dataset(Ds::TModMullionDoorChoice).findKey({InName})
               ? integer(Ds::TModMullionDoorChoice, "UPDNo")
               : 0;
}
