#pragma once

// What a quote's conversion to a new price version leaves for the window once it is stored.

#include "platform/ui/held_messages.h"

#include <string>
#include <vector>

namespace quotes {

struct ConversionResult
{
    // The messages of the conversion and of the catalog's look-ups, in the order they arose,
    // held back until the conversion was stored.
    std::vector<ui::HeldMessage> messages;
    // Room parameters the conversion could not store as the catalog names them (a code
    // without a room column, a number without its "Parm" column), one line each.
    std::vector<std::string> problems;
};

} // namespace quotes
