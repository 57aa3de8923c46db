// The dealer-specific set-up's options: which catalog entries each client option turns off, in
// which order, read without a window.

#include "pricing/setup/dealer_setup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using K = TCatalog::ClientClearKind;
using Clears = std::vector<TCatalog::ClientClear>;

// Turns a set of option names into the clear list that pricing::clientClears builds, answering its
// predicate with set membership. The lambda captures the set by reference, and the set lives until
// clearsOf returns.
Clears clearsOf(std::set<std::string> on)
{
    return pricing::clientClears([&](const std::string &option) { return on.count(option) > 0; });
}

// Each case switches on one option alone, so the expected list is exactly that option's own
// clears, in order. An unknown name yields an empty list. Caswyns yields four species codes and no
// StylesOfSpecie entry.
TEST(DealerSetUp, EachOptionTurnsOffItsOwnEntries)
{
    struct Case
    {
        const char *option;
        Clears clears;
    };
    const Case cases[] = {
        {"Regular", {{K::BoxSet, "STD"}}},
        {"Gristane", {{K::BoxSet, "PNT"}}},
        {"FA_Plywood", {{K::FramelessBox, "FBY"}}},
        {"OrvCustom", {{K::CatalogChoice, "HOC"}}},
        {"FA_OrvCustom", {{K::CatalogChoice, "EOC"}}},
        // A species takes its styles with it; the Caswyns species have no styles of their own.
        {"Oak", {{K::SpecieChoice, "O"}, {K::StylesOfSpecie, "OAK"}}},
        {"Alder", {{K::SpecieChoice, "R"}, {K::StylesOfSpecie, "ALD"}}},
        {"Caswyns",
         {{K::SpecieChoice, "Y"},
          {K::SpecieChoice, "E"},
          {K::SpecieChoice, "K"},
          {K::SpecieChoice, "I"}}},
        {"DovetailMid",
         {{K::RoomParmChoice, "DF2", "DRA"},
          {K::RoomParmChoice, "DF2S", "DRA"},
          {K::RoomParmChoice, "DE2", "DRA"}}},
        {"DoorFingerGrip", {{K::RoomParmChoice, "FGU", "HAN"}}},
        {"SoftCloseHinges", {{K::RoomParmChoice, "HSC", "HIN"}, {K::RoomParmChoice, "FSC", "HIN"}}},
        {"NoSuchOption", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clearsOf({c.option}), c.clears) << c.option;
}

// The set holds its names alphabetically (Kobrant, StandardHinges, Value), yet the result follows
// the option table: Value's box set first, then Kobrant's line, then both of StandardHinges' hinge
// choices. An empty set clears nothing.
TEST(DealerSetUp, OptionsApplyInTheTablesOrderWhateverTheyAreAskedIn)
{
    EXPECT_EQ(clearsOf({"StandardHinges", "Kobrant", "Value"}),
              (Clears{{K::BoxSet, "VAL"},
                      {K::CatalogChoice, "KBF"},
                      {K::RoomParmChoice, "EHS", "HIN"},
                      {K::RoomParmChoice, "EF", "HIN"}}));
    EXPECT_TRUE(clearsOf({}).empty());
}

// Counting names through a set catches a duplicate: 38 entries with a repeated name would leave
// fewer than 38 distinct names and fail the second count. Every option must also clear at least
// one entry.
TEST(DealerSetUp, ThereAreThirtyEightOptionsEachWithItsOwnName)
{
    std::set<std::string_view> names;
    for (const pricing::ClientOption &o : pricing::clientOptions()) {
        EXPECT_FALSE(o.clears.empty()) << o.option;
        names.insert(o.option);
    }
    EXPECT_EQ(pricing::clientOptions().size(), 38u);
    EXPECT_EQ(names.size(), 38u);
    EXPECT_EQ(pricing::clientOptions().front().option, "Regular");
    EXPECT_EQ(pricing::clientOptions().back().option, "SoftCloseHinges");
}

} // namespace
