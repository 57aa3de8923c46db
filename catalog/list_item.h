#pragma once

// An entry of the catalog's in-memory lists (modifications, choices, parameter names).

#include <string>
#include <vector>

namespace catalog {

// A name (at most 255 characters) with its number.
struct ListItem
{
    std::string name;
    int number = 0;
};
using ItemList = std::vector<ListItem>;

// A choice with whether it is switched off for this edition or dealer.
struct ChoiceEntry
{
    ListItem item;
    bool unavailable = false;
};

} // namespace catalog
