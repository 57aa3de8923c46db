// Every enabled style of the sample catalog can make a room: walking the room's parameters in
// their order and taking the first admitted choice of each, as a dealer accepting the defaults
// does, no parameter is left with an empty list. The custom door and drawer-front parameters
// belong to custom-door work, which not every style takes, and are left to their own tests.

#include "catalog_test_support.h"

#include <QString>

#include <map>

namespace {

class SampleStylesTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
};

// Where a choice of each compatibility-bearing code goes in the room's context.
int catalog::RoomChoices::*slotOf(const std::string &code)
{
    static const std::map<std::string, int catalog::RoomChoices::*> members{
        {"CBX", &catalog::RoomChoices::box},
        {"UPD", &catalog::RoomChoices::upperDoor},
        {"DRF", &catalog::RoomChoices::drawerFront},
        {"SPC", &catalog::RoomChoices::species},
        {"CUPD", &catalog::RoomChoices::custUpDoor},
        {"CLOD", &catalog::RoomChoices::custLoDoor},
        {"CDFS", &catalog::RoomChoices::custShallowDF},
        {"CDFD", &catalog::RoomChoices::custDeepDF}};
    const auto it = members.find(code);
    return it == members.end() ? nullptr : it->second;
}

TEST_P(SampleStylesTest, EveryEnabledStyleOffersAChoiceForEveryParameter)
{
    TCatalog &c = open(GetParam());
    c.CreateLists();
    const int sty = c.GetParmNo("STY"), cat = c.GetParmNo("CAT");
    const catalog::ItemList styles = c.ParmsList.at(size_t(sty));
    ASSERT_FALSE(styles.empty());
    for (const catalog::ListItem &style : styles) {
        SCOPED_TRACE(style.name);
        catalog::RoomChoices room{};
        room.style = style.number;
        // The first catalog line the style belongs to.
        for (const catalog::ListItem &line : c.ParmsList.at(size_t(cat)))
            if (c.ChoiceAllowedNoErrorMsg(sty, style.number, style.number, 0, 0, 0, 0, line.number,
                                          0, 0, 0, 0, "STY")) {
                room.catalog = line.number;
                break;
            }
        ASSERT_GT(room.catalog, 0) << "no catalog line admits the style";
        ASSERT_TRUE(c.FindStyle(style.number));
        const std::string styleAbbrev = c.fGetCurrStyleAbbrev();
        std::map<int, int> chosen;
        std::string specieAbbrev = c.fGetCurrStyleSpecieAbbrev();
        for (int i = 1; i <= c.NoParms(); ++i) {
            const int parm = c.ParmNo(i);
            const std::string code = c.fGetRoomParmCode(parm);
            const bool customDoor = code == "CUPD" || code == "CLOD" || code == "CDFS" ||
                                    code == "CDFD" || code.find('-') != std::string::npos;
            if (parm == sty || parm == cat || customDoor)
                continue;
            SCOPED_TRACE(code);
            int first = 0;
            for (const catalog::ListItem &item : c.ParmsList.at(size_t(parm))) {
                if (!c.ChoiceAllowedNoErrorMsg(parm, item.number, room.style, room.box,
                                               room.upperDoor, room.drawerFront, room.species,
                                               room.catalog, room.custUpDoor, room.custLoDoor,
                                               room.custShallowDF, room.custDeepDF, code))
                    continue;
                if (c.FindParmOption(parm, item.number)) {
                    const int assoc = c.fGetOptionAssocParmNo();
                    if (!c.OptionAllowed(parm, item.number, chosen[assoc], styleAbbrev,
                                         specieAbbrev))
                        continue;
                }
                first = item.number;
                break;
            }
            EXPECT_GT(first, 0) << "nothing admitted";
            chosen[parm] = first;
            if (const auto slot = slotOf(code))
                room.*slot = first;
            if (code == "SPC" && first > 0 && c.fFindSpecieChoice(first))
                specieAbbrev = c.fGetSpecieChoiceAbbrev();
        }
    }
}

// The door photo of each style shows that style: a style of one species has a photo of its
// own whose caption names that species and no other, and a style without one shows a photo
// whose caption names none. Two styles of different species never share a photo.
TEST_P(SampleStylesTest, EachStylesPhotoAndCaptionAgreeWithItsSpecies)
{
    TCatalog &c = open(GetParam());
    c.CreateLists();
    const std::map<std::string, std::string> woods{
        {"CHR", "cherry"}, {"HKY", "hickory"}, {"MAP", "maple"}, {"OAK", "oak"}, {"POP", "poplar"}};
    std::map<std::string, std::string> speciesOfPhoto;
    for (const catalog::ListItem &style : c.ParmsList.at(size_t(c.GetParmNo("STY")))) {
        SCOPED_TRACE(style.name);
        ASSERT_TRUE(c.FindStyle(style.number));
        const std::string species = c.fGetCurrStyleSpecieAbbrev();
        const std::string photo = c.fGetCurrStyleImageAbbrev();
        ASSERT_FALSE(c.fGetStyleImage(photo).empty()) << photo;
        const QString caption = QString::fromStdString(c.fGetStyleImageComment()).toLower();
        for (const auto &[abbrev, wood] : woods)
            EXPECT_EQ(caption.contains(QString::fromStdString(wood)), species == abbrev)
                << photo << ": \"" << caption.toStdString() << "\"";
        const auto [at, added] = speciesOfPhoto.emplace(photo, species);
        EXPECT_EQ(at->second, species) << photo << " is shared with another species";
    }
}

INSTANTIATE_TEST_SUITE_P(BothVersions, SampleStylesTest, ::testing::Values("AB", "AC"));

} // namespace
