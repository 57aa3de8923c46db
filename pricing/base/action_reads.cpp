/*
 * A scope opens only for a module that exists and has a directory; otherwise that scope stays
 * empty.
 */
#include "pricing/base/action_reads.h"

#include "catalog/catalog.h"
#include "quotes/quote.h"

namespace pricing {

ActionReads::ActionReads()
{
    if (Catalog && !Catalog->directory().empty())
        m_catalog.emplace(Catalog->directory());
    if (Quote && !Quote->Headers.directory().empty())
        m_quotes.emplace(Quote->Headers.directory());
}

} // namespace pricing
