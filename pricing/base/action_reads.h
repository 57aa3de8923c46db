#pragma once

// The reads of one short dealer action (a quote chosen in the list, a page turned): while it
// lives, the catalog's files and the quote store's files are each read in one read transaction
// instead of one per seek, each taking the file's lock and checking its cache once. Another
// workstation's write to them waits for the action's end, or for the first box or dialog the
// action shows (the reads end before it waits for the dealer, pricing::Application).

#include "platform/db/readscope.h"

#include <optional>

namespace pricing {

class ActionReads
{
public:
    ActionReads();
    ActionReads(const ActionReads &) = delete;
    ActionReads &operator=(const ActionReads &) = delete;

private:
    std::optional<db::ReadScope> m_catalog, m_quotes;
};

} // namespace pricing
