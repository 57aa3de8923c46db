#pragma once

#include <stdexcept>
#include <string>

namespace net {

// What went wrong, coarse enough for a caller to choose a message or a retry.
enum class ErrorKind {
    Connect,     // host not found, connection refused, TLS handshake or certificate failure
    Login,       // the server refused the user name or password
    Timeout,     // no connection, no reply or too little data within the set time
    Cancelled,   // the progress callback asked to stop
    Refused,     // the server answered a command or transfer with an error reply
    Transfer,    // the connection broke during a transfer, or less data arrived than announced
    Unsupported, // a setting this layer cannot honour, refused before anything is sent
    InvalidName, // a file name or header text that cannot be sent as given
    LocalFile,   // a local file could not be read or written
    TooLarge,    // a download announced or brought more than the caller's cap
};

// The one error type of the net layer. what() names the operation, the host and the file
// (never a password) and the server's reply code when there was one.
class NetError : public std::runtime_error
{
public:
    // `systemError`: for LocalFile, the system's error number of the failed write (0 when none).
    NetError(ErrorKind kind, const std::string &message, long replyCode = 0, int systemError = 0);

    ErrorKind kind() const { return m_kind; }
    // The last reply code the server sent (FTP, SMTP or HTTP status); 0 when none arrived.
    long replyCode() const { return m_replyCode; }
    // Whether a local file could not be written for want of room: the disk or the user's
    // quota is full, or the file reached the process's file-size limit.
    bool diskFull() const;

private:
    ErrorKind m_kind;
    long m_replyCode;
    int m_systemError;
};

} // namespace net
