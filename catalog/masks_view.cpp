// The maintenance view of the compatibility masks: filters of the set-up, the calculated
// fields that judge each row against the current style, species and cabinet, and what follows
// a move of the style, parameter, choice, group, class, species or cabinet.

#include "catalog/catalog.h"

#include "catalog/masks.h"

#include <stdexcept>

namespace {

constexpr CatalogDs Sty = CatalogDs::CabStyles;
constexpr CatalogDs Cab = CatalogDs::Cabinets;
constexpr CatalogDs Choices = CatalogDs::ParmChoices;
constexpr CatalogDs Options = CatalogDs::TParmOptions;
constexpr CatalogDs Spc = CatalogDs::TSpecieChoice;

// The tables whose rows carry a StyleMask judged by the current style, in the order a change
// of style refreshes them (after the choices, CabMods and the options).
constexpr CatalogDs kStyleJudged[] = {
    CatalogDs::TCabBoxConst,      CatalogDs::TUpperDoorChoice,     CatalogDs::TDrawerFrontChoice,
    CatalogDs::TSpecieChoice,     CatalogDs::TCatalogChoice,       CatalogDs::TCustUpDoorChoice,
    CatalogDs::TCustLoDoorChoice, CatalogDs::TCustShallowDFChoice, CatalogDs::TCustDeepDFChoice,
};

const char *yesNo(bool v)
{
    return v ? "Yes" : "No";
}

} // namespace

// Puts the view's datasets under their starting filters. Styles and choices are filtered on the
// enabled column for GlobalOEVPType, parameters on ParmEnabled, and cabinets on group 1 and class
// 2. The remaining tables only have filtering switched on, so they keep whatever filter they
// already hold until a move handler below replaces it.
void TCatalog::pMaskEditSetupTableProperties()
{
    // Replaces the dataset's whole filter and then switches filtering on, so no condition of an
    // earlier filter survives.
    auto filterOn = [this](CatalogDs id, db::Filter f) {
        db::Table &t = dataset(id);
        t.setFilter(std::move(f));
        t.setFiltered(true);
    };
    // GlobalOEVPType is appended to the column name, so which enabled column is tested depends on
    // that value when this runs; the choices' filter below uses the same suffix.
    filterOn(Sty, db::Filter().equal("StyleEnabled" + GlobalOEVPType, true));
    // This starting cabinet filter holds until pMaskEditSetCabinetFilter replaces it after a group
    // or class move.
    filterOn(Cab, db::Filter().equal("GroupNo", 1).equal("ClassNo", 2));
    // A group is looked up by the abbreviation the maintainer types, in whatever case.
    dataset(CatalogDs::CabGroups).setFilterCaseInsensitive(true);
    // A class table without group numbers holds the classes of every group: it stays whole.
    if (dataset(CatalogDs::CabClasses).fieldExists("GroupNo"))
        filterOn(CatalogDs::CabClasses, db::Filter().equal("GroupNo", 2));
    filterOn(CatalogDs::RmParms, db::Filter().equal("ParmEnabled", true));
    filterOn(Choices, db::Filter().equal("ChoiceEnabled" + GlobalOEVPType, true));
    // CabMods and the options get their real filters later, from CabGroupSrDataChange and
    // ParmChoiceSrDataChange.
    for (CatalogDs id : {CatalogDs::CabMods, Options})
        dataset(id).setFiltered(true);
    for (CatalogDs id : kStyleJudged)
        dataset(id).setFiltered(true);
}

// Registers on dataset id the calculated fields "Ok" and, on request, "SPCOk" and "CabOk", each
// three characters wide. Each read of one of these fields calls calc on dataset(id) and shows the
// chosen MaskFlags member as Yes or No. So a row that shows all three fields runs calc three
// times.
void TCatalog::addMaskFields(CatalogDs id, MaskFlags (TCatalog::*calc)(db::Table &), bool spc,
                             bool cab)
{
    db::Table &t = dataset(id);
    auto add = [&](const char *name, bool MaskFlags::*flag) {
        if (t.fieldExists(name))
            return; // registered before (or a stored column of that name, which wins)
        // Captures id rather than the reference t, so every evaluation looks the dataset up again.
        // The catalog is captured as this, so it must outlive the field.
        t.addCalculatedField(name, 3, [this, id, calc, flag] {
            return std::string(yesNo((this->*calc)(dataset(id)).*flag));
        });
    };
    add("Ok", &MaskFlags::Ok);
    if (spc)
        add("SPCOk", &MaskFlags::SPCOk);
    if (cab)
        add("CabOk", &MaskFlags::CabOk);
}

// Registers the calculated fields on thirteen datasets. Because addMaskFields skips names that
// already exist, calling this a second time adds nothing.
void TCatalog::pMaskEditSetupDataProcedures()
{
    pSetupTParmOptionsFieldDefs();
    pSetupParmChoicesFieldDefs();
    pSetupCabModsFieldDefs();
    pSetupTCabBoxConstFieldDefs();
    pSetupTUpperDoorChoiceFieldDefs();
    pSetupTDrawerFrontChoiceFieldDefs();
    pSetupTSpecieChoiceFieldDefs();
    pSetupTCatalogChoiceFieldDefs();
    pSetupCabStyleFieldDefs();
    pSetupTCustUpDoorChoiceFieldDefs();
    pSetupTCustLoDoorChoiceFieldDefs();
    pSetupTCustShallowDFChoiceFieldDefs();
    pSetupTCustDeepDFChoiceFieldDefs();
}

void TCatalog::pSetupTParmOptionsFieldDefs()
{
    // Options and choices are the only tables that carry SPCOk.
    addMaskFields(Options, &TCatalog::TParmOptionsCalcFields, true, false);
}
void TCatalog::pSetupParmChoicesFieldDefs()
{
    addMaskFields(Choices, &TCatalog::ParmChoicesCalcFields, true, false);
}
void TCatalog::pSetupCabModsFieldDefs()
{
    // CabMods is the only table that gets CabOk, which is judged by the modification masks and not
    // by a text mask.
    addMaskFields(CatalogDs::CabMods, &TCatalog::CabModsCalcFields, false, true);
}
void TCatalog::pSetupTCabBoxConstFieldDefs()
{
    addMaskFields(CatalogDs::TCabBoxConst, &TCatalog::TCabBoxConstCalcFields, false, false);
}
void TCatalog::pSetupTUpperDoorChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TUpperDoorChoice, &TCatalog::TUpperDoorChoiceCalcFields, false, false);
}
void TCatalog::pSetupTDrawerFrontChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TDrawerFrontChoice, &TCatalog::TDrawerFrontChoiceCalcFields, false,
                  false);
}
void TCatalog::pSetupTSpecieChoiceFieldDefs()
{
    addMaskFields(Spc, &TCatalog::TSpecieChoiceCalcFields, false, false);
}
void TCatalog::pSetupTCatalogChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TCatalogChoice, &TCatalog::TCatalogChoiceCalcFields, false, false);
}
void TCatalog::pSetupCabStyleFieldDefs()
{
    addMaskFields(Sty, &TCatalog::CabStylesCalcFields, false, false);
}
void TCatalog::pSetupTCustUpDoorChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TCustUpDoorChoice, &TCatalog::TCustUpDoorChoiceCalcFields, false,
                  false);
}
void TCatalog::pSetupTCustLoDoorChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TCustLoDoorChoice, &TCatalog::TCustLoDoorChoiceCalcFields, false,
                  false);
}
void TCatalog::pSetupTCustShallowDFChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TCustShallowDFChoice, &TCatalog::TCustShallowDFChoiceCalcFields, false,
                  false);
}
void TCatalog::pSetupTCustDeepDFChoiceFieldDefs()
{
    addMaskFields(CatalogDs::TCustDeepDFChoice, &TCatalog::TCustDeepDFChoiceCalcFields, false,
                  false);
}

// --- calculated fields ---------------------------------------------------------------------

namespace {

// Reads the named column of the current row as text. It is true only when character n is "Y"; an n
// below 1 or past the end of the text gives false.
bool rowMaskAllows(db::Table &row, const char *mask, int n)
{
    return catalog::maskAllows(row.field(mask).asString(), n);
}

} // namespace

// A choice is Ok when its StyleMask allows the current style's StyleNo, and SPCOk when its
// SpecieMask allows the current species choice's SPCNo. CabOk is left as MaskFlags constructs it.
TCatalog::MaskFlags TCatalog::ParmChoicesCalcFields(db::Table &DataSet)
{
    MaskFlags f;
    f.Ok = rowMaskAllows(DataSet, "StyleMask", integer(Sty, "StyleNo"));
    f.SPCOk = rowMaskAllows(DataSet, "SpecieMask", integer(Spc, "SPCNo"));
    return f;
}

// An option row holds one mask column per style, named "STY-" plus the style abbreviation, and one
// per species, named "SPC-" plus its abbreviation. Both are indexed by the current choice's
// number. For example, style abbreviation "X" with choice 3 reads the third character of STY-X.
TCatalog::MaskFlags TCatalog::TParmOptionsCalcFields(db::Table &DataSet)
{
    const int choiceNo = integer(Choices, "ChoiceNo");
    MaskFlags f;
    f.Ok = rowMaskAllows(DataSet, ("STY-" + fGetCurrStyleAbbrev()).c_str(), choiceNo);
    const std::string spc = "SPC-" + fGetSpecieChoiceAbbrev();
    // When no column exists for the species, SPCOk is false rather than read from another column.
    f.SPCOk = DataSet.fieldExists(spc) && rowMaskAllows(DataSet, spc.c_str(), choiceNo);
    return f;
}

// CabOk is true when any bit set in the current modification's mask is also set in the template.
// For example, 0b0110 against 0b0100 gives true, while 0b0110 against 0b1001 gives false.
TCatalog::MaskFlags TCatalog::CabModsCalcFields(db::Table &DataSet)
{
    MaskFlags f;
    f.Ok = rowMaskAllows(DataSet, "StyleMask", integer(Sty, "StyleNo"));
    // Both words read as unsigned 32-bit: the bit of modification 32 (or 64) is the sign bit.
    f.CabOk = (std::uint32_t(fGetCurrModMaskEditModsMask()) &
               std::uint32_t(fMaskEditModsTemplate())) != 0;
    return f;
}

// Unlike the other tables, style rows are judged by their own StyleNo against the current
// cabinet's mask. For example, the mask "NYN" allows only style 2, and "ALL" allows every style.
TCatalog::MaskFlags TCatalog::CabStylesCalcFields(db::Table &DataSet)
{
    // A cabinet table without the mask column allows every style, as the pricing rules read it.
    const std::string mask = text(Cab, "StyleMask", "ALL");
    MaskFlags f;
    f.Ok = catalog::cabinetMaskAllows(mask, int(DataSet.field("StyleNo").asInt()));
    return f;
}

// Reads no mask: it returns MaskFlags built from empty braces, so every flag is whatever that
// construction gives.
TCatalog::MaskFlags TCatalog::TCatalogChoiceCalcFields(db::Table &)
{
    return {};
}

// Defines a calc method for a table whose rows are judged only by their StyleMask against the
// current style's StyleNo; SPCOk and CabOk are left as constructed.
#define STYLE_JUDGED_CALC(name)                                                                    \
    TCatalog::MaskFlags TCatalog::name(db::Table &DataSet)                                         \
    {                                                                                              \
        MaskFlags f;                                                                               \
        f.Ok = rowMaskAllows(DataSet, "StyleMask", integer(Sty, "StyleNo"));                       \
        return f;                                                                                  \
    }
// These eight are the kStyleJudged tables except TCatalogChoice, which has its own method above.
STYLE_JUDGED_CALC(TCabBoxConstCalcFields)
STYLE_JUDGED_CALC(TUpperDoorChoiceCalcFields)
STYLE_JUDGED_CALC(TDrawerFrontChoiceCalcFields)
STYLE_JUDGED_CALC(TSpecieChoiceCalcFields)
STYLE_JUDGED_CALC(TCustUpDoorChoiceCalcFields)
STYLE_JUDGED_CALC(TCustLoDoorChoiceCalcFields)
STYLE_JUDGED_CALC(TCustShallowDFChoiceCalcFields)
STYLE_JUDGED_CALC(TCustDeepDFChoiceCalcFields)
#undef STYLE_JUDGED_CALC

// --- moves ---------------------------------------------------------------------------------

void TCatalog::refreshView(CatalogDs id)
{
    // Opens the dataset if it is closed and moves to its first row. It changes no filter, so
    // callers set any filter before calling it.
    db::Table &t = dataset(id);
    if (!t.isOpen())
        t.open();
    t.first();
}

void TCatalog::pMaskEditSetParmAllowedValues()
{
    refreshView(Choices);
}
void TCatalog::pMaskEditSetParmOptionsAllowedValues()
{
    refreshView(Options);
}
void TCatalog::pMaskEditSetModAllowedValues()
{
    refreshView(CatalogDs::CabMods);
}
void TCatalog::pMaskEditSetCabBoxConstAllowedValues()
{
    refreshView(CatalogDs::TCabBoxConst);
}
void TCatalog::pMaskEditSetUpperDoorChoiceAllowedValues()
{
    refreshView(CatalogDs::TUpperDoorChoice);
}
void TCatalog::pMaskEditSetDrawerFrontChoiceAllowedValues()
{
    refreshView(CatalogDs::TDrawerFrontChoice);
}
void TCatalog::pMaskEditSetSpecieChoiceAllowedValues()
{
    refreshView(Spc);
}
void TCatalog::pMaskEditSetCatalogChoiceAllowedValues()
{
    refreshView(CatalogDs::TCatalogChoice);
}
// Styles are judged against the current cabinet's mask, so a cabinet move repositions them.
void TCatalog::pSetCabStyleAllowedValue()
{
    refreshView(Sty);
}
void TCatalog::pMaskEditSetCustUpDoorChoiceAllowedValues()
{
    refreshView(CatalogDs::TCustUpDoorChoice);
}
void TCatalog::pMaskEditSetCustLoDoorChoiceAllowedValues()
{
    refreshView(CatalogDs::TCustLoDoorChoice);
}
void TCatalog::pMaskEditSetCustShallowDFChoiceAllowedValues()
{
    refreshView(CatalogDs::TCustShallowDFChoice);
}
void TCatalog::pMaskEditSetCustDeepDFChoiceAllowedValues()
{
    refreshView(CatalogDs::TCustDeepDFChoice);
}

// Every StyleMask judgement reads the current style, so a style move repositions the choices,
// CabMods, the options and each kStyleJudged table.
void TCatalog::CabStyleSrDataChange()
{
    pMaskEditSetParmAllowedValues();
    pMaskEditSetModAllowedValues();
    pMaskEditSetParmOptionsAllowedValues();
    for (CatalogDs id : kStyleJudged)
        refreshView(id);
}

// Narrows the choices to those of the current parameter that are enabled under the
// GlobalEnabledType suffix, replacing the filter from the set-up, which used GlobalOEVPType. It
// then repositions the choices and the options, since the current choice may have changed.
void TCatalog::RmParmSrDataChange()
{
    db::Table &choices = dataset(Choices);
    choices.setFilter(db::Filter()
                          .equal("ParmNo", integer(CatalogDs::RmParms, "ParmNo"))
                          .equal("ChoiceEnabled" + GlobalEnabledType, true));
    choices.setFiltered(true);
    pMaskEditSetParmAllowedValues();
    pMaskEditSetParmOptionsAllowedValues();
}

// First filters the options to AssocParmNo 1. Only when the current choice is Ok or SPCOk does it
// refilter them to the choice's own ParmNo and reposition them. A choice refused by both masks
// leaves the options on AssocParmNo 1 and not repositioned.
void TCatalog::ParmChoiceSrDataChange()
{
    db::Table &options = dataset(Options);
    options.setFilter(db::Filter().equal("AssocParmNo", 1));
    const MaskFlags choice = ParmChoicesCalcFields(dataset(Choices));
    if (choice.Ok || choice.SPCOk) {
        options.setFilter(db::Filter().equal("AssocParmNo", integer(Choices, "ParmNo")));
        pMaskEditSetParmOptionsAllowedValues();
    }
}

// Narrows CabMods to the group's enabled modifications and, where the class table has group
// numbers, narrows the classes to the group. The cabinets are refiltered only when the current
// ClassNo is above 0; otherwise they keep their earlier filter.
void TCatalog::CabGroupSrDataChange()
{
    const int group = integer(CatalogDs::CabGroups, "GroupNo");
    db::Table &mods = dataset(CatalogDs::CabMods);
    mods.setFilter(db::Filter().equal("GroupNo", group).equal("ModEnabled" + GlobalOEVPType, true));
    db::Table &classes = dataset(CatalogDs::CabClasses);
    if (classes.fieldExists("GroupNo"))
        classes.setFilter(db::Filter().equal("GroupNo", group));
    if (integer(CatalogDs::CabClasses, "ClassNo") > 0)
        pMaskEditSetCabinetFilter();
    pMaskEditSetModAllowedValues();
}

void TCatalog::CabClassSrDataChange()
{
    if (integer(CatalogDs::CabClasses, "ClassNo") > 0)
        pMaskEditSetCabinetFilter();
}

// Replaces the cabinet filter with the current group and class, for example GroupNo 3 and ClassNo
// 5. It neither switches filtering on, which the set-up already did, nor repositions the cabinets.
void TCatalog::pMaskEditSetCabinetFilter()
{
    dataset(Cab).setFilter(db::Filter()
                               .equal("GroupNo", integer(CatalogDs::CabGroups, "GroupNo"))
                               .equal("ClassNo", integer(CatalogDs::CabClasses, "ClassNo")));
}

// The species choice feeds the choices' SPCOk and names the options' SPC- column, so both are
// repositioned.
void TCatalog::DSSpecieChoiceDataChange()
{
    pMaskEditSetParmAllowedValues();
    pMaskEditSetParmOptionsAllowedValues();
}

void TCatalog::CabinetSrDataChange()
{
    pSetCabStyleAllowedValue();
}
