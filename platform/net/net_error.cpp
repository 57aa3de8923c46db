#include "platform/net/net_error.h"

namespace net {

NetError::NetError(ErrorKind kind, const std::string &message, long replyCode)
    : std::runtime_error(message), m_kind(kind), m_replyCode(replyCode)
{
}

} // namespace net
