#pragma once

// What the quote store tells the catalog about one modification of a cabinet, so that the
// catalog can price it (TCatalog::GetModPrice). The quote side fills it from one quote
// modification row; the catalog only reads it.

#include <cstdint>

struct PricingRec
{
    double ModDimens = 0;         // the entered dimension, rounded to a whole number (halves even)
    std::int32_t NoExtStiles = 0; // extended stiles of the modification
    std::int32_t ModNo = 0;       // carried only: the caller has positioned CabMods on it
    std::int32_t DrawerChoiceNo = 0; // the room's drawer choice ("DRA") number
    std::int32_t ModQty = 0;         // how many of the modification are on the cabinet
    bool DependModExists = false;    // the modification this one depends on is on the cabinet
};
