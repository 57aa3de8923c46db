/*
 * Construction and destruction register and remove this scope by its address; endKeptReads ends
 * every kept read.
 */
#include "platform/db/readscope.h"

#include "platform/db/sqlite.h"

namespace db {

ReadScope::ReadScope(const std::filesystem::path &dir)
{
    detail::beginReadScope(this, dir);
}

ReadScope::~ReadScope()
{
    detail::endReadScope(this);
}

void ReadScope::endKeptReads()
{
    detail::endScopedReads();
}

} // namespace db
