#pragma once

// Room parameters a test needs in the sample catalog, found by code: a parameter the catalog
// has keeps its number, one it lacks is added under the lowest number 1..44 that is free (the
// room table has a "Parm" column for each). The choices are added after the parameter's own.

#include "tests/fixtures/catalog_fixture.h"

#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fixtures {

struct AddedChoices
{
    int parmNo = 0;
    int firstChoice = 0; // the number of the first added choice; the others follow
};

// Adds choices named `names` (abbreviations `abbrevs`, when given; each of line type
// `finLineType`) to parameter `code` of price version "AB" in the built catalog `dir`.
inline AddedChoices addParmChoices(const std::filesystem::path &dir, const std::string &code,
                                   const std::vector<std::string> &names,
                                   const std::vector<std::string> &abbrevs = {},
                                   int finLineType = 0)
{
    db::Table parms;
    parms.setDirectory(dir);
    parms.setTableName("RoomParmsAB");
    parms.setKey(catalogKey());
    parms.open();
    AddedChoices added;
    std::vector<bool> used(45, false);
    for (parms.first(); !parms.eof(); parms.next()) {
        const int no = static_cast<int>(parms.field("ParmNo").asInt());
        if (no >= 0 && no <= 44)
            used[std::size_t(no)] = true;
        if (parms.field("ParmCode").asString() == code)
            added.parmNo = no;
    }
    if (added.parmNo == 0) {
        for (int no = 1; no <= 44 && added.parmNo == 0; ++no)
            if (!used[std::size_t(no)])
                added.parmNo = no;
        EXPECT_GT(added.parmNo, 0) << "no free parameter number for " << code;
        parms.append();
        parms.field("ParmNo").set(added.parmNo);
        parms.field("ParmCode").set(code);
        parms.field("ParmName").set(code + " test parameter");
        parms.field("ParmEnabled").set(true);
        parms.post();
    }
    db::Table choices;
    choices.setDirectory(dir);
    choices.setTableName("RmParmChoicesAB");
    choices.setKey(catalogKey());
    choices.open();
    int last = 0;
    for (choices.first(); !choices.eof(); choices.next())
        if (choices.field("ParmNo").asInt() == added.parmNo)
            last = std::max(last, static_cast<int>(choices.field("ChoiceNo").asInt()));
    added.firstChoice = last + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        choices.append();
        choices.field("ParmNo").set(added.parmNo);
        choices.field("ChoiceNo").set(added.firstChoice + int(i));
        choices.field("ChoiceCode").set(code);
        choices.field("ChoiceName").set(names[i]);
        choices.field("ChoiceAbbrev")
            .set(i < abbrevs.size() ? abbrevs[i] : "T" + std::to_string(i));
        choices.field("ChoiceEnabled").set(true);
        choices.field("ChoiceEnabledClient").set(true);
        choices.field("AutoFinished").set(false);
        choices.field("FinLineType").set(finLineType);
        choices.post();
    }
    return added;
}

} // namespace fixtures
