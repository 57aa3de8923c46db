#pragma once

// A quote store and the sample catalog (or a variant) at version AB (or another), the sample
// quote's first room set to a room's choices by parameter code.

#include "tests/fixtures/catalog_quote_fixture.h"

#include <string>
#include <vector>

namespace pricecalc_test {

// One choice of the room: the parameter code, the choice number, the abbreviation the room
// keeps in its code column.
struct Choice
{
    const char *code;
    int number;
    const char *abbrev;
};

// Shaker, standard box, maple, flat recessed doors, five-piece fronts, standard line and
// drawer box.
inline const std::vector<Choice> kShakerRoom = {
    {"STY", 1, "SHK"}, {"CBX", 1, "F"},   {"SPC", 1, "MAP"}, {"UPD", 1, "F"},
    {"DRF", 1, "5"},   {"CAT", 1, "STD"}, {"DRA", 1, "STD"}};

class RoomTest : public fixtures::CatalogQuoteTest
{
protected:
    void open(const fixtures::CatalogBuilder &builder = {}, const std::string &version = "AB")
    {
        openSampleQuote();
        openCatalog(builder, {}, version);
    }

    // Writes the choices into the current room: Parm<n> of the code's parameter and the code's
    // own column.
    void setRoom(const std::vector<Choice> &choices)
    {
        m_quote.Rooms.edit();
        for (const Choice &c : choices) {
            const int parm = m_catalog.GetParmNo(c.code);
            ASSERT_GT(parm, 0) << c.code;
            m_quote.Rooms.field("Parm" + std::to_string(parm)).set(c.number);
            m_quote.Rooms.field(c.code).set(c.abbrev);
        }
        m_quote.Rooms.post();
    }
};

} // namespace pricecalc_test
