/*
 * Draws random six-character dealer ids until one is free.
 */
#include "pricing/base/dealer_id.h"

#include <random>

namespace pricing {

std::string makeDealerId(const std::function<bool(const std::string &)> &taken)
{
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kDealerIdAlphabet.size() - 1);
    // Each pass draws a whole new id; an empty `taken` accepts the first id drawn.
    for (;;) {
        std::string id;
        for (int i = 0; i < 6; ++i)
            id += kDealerIdAlphabet[pick(source)];
        if (!taken || !taken(id))
            return id;
    }
}

} // namespace pricing
