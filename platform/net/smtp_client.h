#pragma once

#include "platform/net/net_error.h"
#include "platform/net/transfer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {

enum class MailSecurity {
    None,     // plain SMTP; a login is refused, so a password never travels in clear
    StartTls, // plain connect, then STARTTLS, required: a server without it is an error
    Tls,      // TLS from the first byte (SMTPS)
};

struct SmtpServer
{
    std::string host;
    int port = 25;
    MailSecurity security = MailSecurity::StartTls;
    bool login = false; // log in with user and password (AUTH)
    std::string user;
    std::string password;         // never part of a message or a URL
    std::filesystem::path caFile; // certificates to trust; empty: the system's store
};

// One mail: plain bare addresses ("name@host"); Bcc goes to the envelope only.
struct MailMessage
{
    std::string from;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;
    std::string replyTo; // empty: none
    std::string subject; // UTF-8
    std::string textBody;
    std::string htmlBody; // when set, the text and the HTML go as multipart/alternative
    std::vector<std::filesystem::path> attachments; // sent as base64 under their file names
};

// An SMTP client that keeps one connection for several mails. The server's certificate is
// always verified; with login set, the server must accept the login, else connect() fails.
// Operations block, call the progress callback, obey the time-outs and raise NetError on
// any failure, as the FTP client does.
class SmtpClient : public ConnectedClient
{
public:
    // Closes any previous connection, connects, starts TLS, logs in and checks the server
    // answers (NOOP). Raises Unsupported for a login over MailSecurity::None, Connect when
    // TLS is not offered or the certificate fails, Login when the login is refused or not
    // offered.
    void connect(const SmtpServer &server);

    // Sends one mail. Returns only when the server accepted it (its reply after the data);
    // raises when the server refuses the sender, any recipient or the message, or the
    // connection fails. Raises InvalidName for an address or subject that cannot be sent
    // as given and LocalFile for an attachment that cannot be read, before anything is sent.
    void send(const MailMessage &message);

private:
    void begin();

    SmtpServer m_server;
};

} // namespace net
