/*
 * Keeps the table of client options, each naming the catalog entries it clears, and turns one
 * user's options into a single list of clears. setUpCustomerSpecifics reads the value of every
 * option for the user in table order and collects the clears of those that are on. It passes them
 * to the catalog in one call, and only after that switches the catalog's enable lookups to the
 * client flags. pGoSetUpCustomerSpecifics wraps it so that a missing column is reported to the
 * dealer instead of raised.
 */
#include "pricing/setup/dealer_setup.h"

#include "platform/db/error.h"
#include "platform/ui/prompts.h"
#include "quotes/quote.h"

#include <set>

namespace pricing {
namespace {

using K = TCatalog::ClientClearKind;

// Shorthands that each build one clear of one kind. choice takes the room parameter first and the
// choice second, while ClientClear stores them the other way round.
TCatalog::ClientClear box(const char *set)
{
    return {K::BoxSet, set};
}
TCatalog::ClientClear frameless(const char *abbrev)
{
    return {K::FramelessBox, abbrev};
}
TCatalog::ClientClear line(const char *abbrev)
{
    return {K::CatalogChoice, abbrev};
}
TCatalog::ClientClear specie(const char *abbrev)
{
    return {K::SpecieChoice, abbrev};
}
TCatalog::ClientClear stylesOf(const char *specie)
{
    return {K::StylesOfSpecie, specie};
}
TCatalog::ClientClear choice(const char *parm, const char *abbrev)
{
    return {K::RoomParmChoice, abbrev, parm};
}

// Built on the first call and kept for the rest of the program, so the span clientOptions returns
// stays valid. One option may clear several entries, as "Caswyns" does with four species.
const std::vector<ClientOption> &options()
{
    static const std::vector<ClientOption> table = {
        {"Regular", {box("STD")}},
        {"Value", {box("VAL")}},
        {"Deluxe", {box("DLX")}},
        {"Ultimate", {box("ULT")}},
        {"Basics", {box("BLD")}},
        {"Contractor", {box("CON")}},
        {"Gristane", {box("PNT")}},
        {"FA_WoodGrain", {frameless("FM")}},
        {"FA_Grey", {frameless("FG")}},
        {"FA_White", {frameless("FW")}},
        {"FA_Plywood", {frameless("FBY")}},
        {"Kobrant", {line("KBF")}},
        {"QuendarBasics", {line("HQB")}},
        {"Ambrevin", {line("HAV")}},
        {"OrvStock", {line("HOS")}},
        {"OrvCustom", {line("HOC")}},
        {"FA_TradWoods", {line("ETW")}},
        {"FA_ExoticWoods", {line("EEW")}},
        {"FA_Foils", {line("EFO")}},
        {"FA_Metals", {line("EMT")}},
        {"FA_OrvStock", {line("EOS")}},
        {"FA_OrvCustom", {line("EOC")}},
        {"Oak", {specie("O"), stylesOf("OAK")}},
        {"Hickory", {specie("H"), stylesOf("HKY")}},
        {"Alder", {specie("R"), stylesOf("ALD")}},
        {"Maple", {specie("M"), stylesOf("MAP")}},
        {"Cherry", {specie("C"), stylesOf("CHR")}},
        {"Birch", {specie("B"), stylesOf("BIR")}},
        {"Caswyns", {specie("Y"), specie("E"), specie("K"), specie("I")}},
        {"FiberDrawers", {choice("DRA", "RF")}},
        {"DovetailMid", {choice("DRA", "DF2"), choice("DRA", "DF2S"), choice("DRA", "DE2")}},
        {"DovetailBLUM",
         {choice("DRA", "DFE"), choice("DRA", "DFS"), choice("DRA", "DFD"), choice("DRA", "DE")}},
        {"Tandem", {choice("DRA", "TN"), choice("DRA", "TNU")}},
        {"Stainless", {choice("DRA", "SS"), choice("DRA", "SSM")}},
        {"DoorNoPrep", {choice("HAN", "NP")}},
        {"DoorFingerGrip", {choice("HAN", "FGU")}},
        {"StandardHinges", {choice("HIN", "EHS"), choice("HIN", "EF")}},
        {"SoftCloseHinges", {choice("HIN", "HSC"), choice("HIN", "FSC")}},
    };
    return table;
}

} // namespace

std::span<const ClientOption> clientOptions()
{
    return options();
}

std::vector<TCatalog::ClientClear>
clientClears(const std::function<bool(const std::string &option)> &optionOn)
{
    // The clears keep the table's order and, within one option, that option's own order. If no
    // option is on, the list is empty.
    std::vector<TCatalog::ClientClear> clears;
    for (const ClientOption &o : options())
        if (optionOn(std::string(o.option)))
            clears.insert(clears.end(), o.clears.begin(), o.clears.end());
    return clears;
}

void setUpCustomerSpecifics(TCatalog &catalog, TQuote &quote, const std::string &userId)
{
    std::vector<std::string> names;
    for (const ClientOption &o : options())
        names.emplace_back(o.option);
    // values is read index by index beside names, so it must hold one flag per name, in the same
    // order.
    const std::vector<bool> values = quote.fGetClientDataOf(names, userId);
    std::set<std::string> on;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (values[i])
            on.insert(names[i]);
    // This is reached only when every flag was read. The lookups switch to the client flags only
    // after the flags are set.
    catalog.pSetUpClientFlags(
        clientClears([&](const std::string &option) { return on.count(option) > 0; }));
    catalog.pSetGlobalEnabledType("Client");
}

void pGoSetUpCustomerSpecifics(TCatalog &catalog, TQuote &quote, const std::string &userId)
{
    // Only db::FieldNotFound is caught here; any other exception passes on to the caller.
    try {
        setUpCustomerSpecifics(catalog, quote, userId);
    } catch (const db::FieldNotFound &e) {
        // The catalog keeps the edition's flags; the program goes on without the set-up.
        ui::prompts().error(std::string(e.what()) +
                            "\rThe dealer's client settings were not applied.");
    }
}

} // namespace pricing
