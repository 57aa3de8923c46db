/*
 * Stores the kind, reply code and system error number; diskFull() reads the number only for
 * LocalFile errors, where receiveFile() sets it.
 */
#include "platform/net/net_error.h"

#include <cerrno>

namespace net {

NetError::NetError(ErrorKind kind, const std::string &message, long replyCode, int systemError)
    : std::runtime_error(message), m_kind(kind), m_replyCode(replyCode), m_systemError(systemError)
{
}

bool NetError::diskFull() const
{
    return m_kind == ErrorKind::LocalFile &&
           (m_systemError == ENOSPC || m_systemError == EDQUOT || m_systemError == EFBIG);
}

} // namespace net
