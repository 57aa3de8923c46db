/*
 * Builds each layer error's message, adding the context in parentheses when one is given.
 */
#include "platform/db/error.h"

namespace db {

Error::Error(const std::string &message, std::string context, int code)
    : std::runtime_error(context.empty() ? message : message + " (" + context + ")"),
      m_context(std::move(context)), m_code(code)
{
}

} // namespace db
