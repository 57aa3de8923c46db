#pragma once

// The dealer-specific set-up: the user's client options and the catalog entries each turns off
// for that user. Widget-free, so the table and its reading are tested without a window.

#include "catalog/catalog.h"

class TQuote;

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pricing {

struct ClientOption
{
    std::string_view option; // the option row of ClientSettings
    std::vector<TCatalog::ClientClear> clears;
};

// The 38 options in the order they are applied.
std::span<const ClientOption> clientOptions();

// The clears of every option `optionOn` answers true for, option by option in table order.
std::vector<TCatalog::ClientClear>
clientClears(const std::function<bool(const std::string &option)> &optionOn);

// The set-up for user `userId`: the options read from the store's client settings, the
// catalog's client flags reset and cleared in one change, then the catalog's enable lookups
// switched to the client flags. A catalog without a column it needs raises
// db::FieldNotFound; nothing is then written and the lookups stay as they were.
void setUpCustomerSpecifics(TCatalog &catalog, TQuote &quote, const std::string &userId);
// The same, a catalog without a column it needs told to the dealer in an error box instead:
// the program goes on without the set-up.
void pGoSetUpCustomerSpecifics(TCatalog &catalog, TQuote &quote, const std::string &userId);

} // namespace pricing
