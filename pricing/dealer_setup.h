#pragma once

// The dealer-specific set-up: the user's client options and the catalog entries each turns off
// for that user. Widget-free, so the table and its reading are tested without a window.

#include "catalog/catalog.h"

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

} // namespace pricing
