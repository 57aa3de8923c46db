// SMTP client: connection and login, then the mail itself, built as MIME by libcurl:
// multipart/mixed holding the text (or a multipart/alternative of text and HTML) and the
// attachments.

#include "platform/net/smtp_client.h"

#include "platform/net/session.h"

#include <chrono>
#include <ctime>
#include <random>

namespace net {

namespace {

// Owns the top-level MIME tree for the length of send(). curl_mime_free releases the tree with
// every part and subpart attached to it, including the multipart/alternative tree handed over by
// curl_mime_subparts. The pointer stays null until curl_mime_init sets it.
struct Mime
{
    curl_mime *mime = nullptr;
    ~Mime() { curl_mime_free(mime); }
};

// Owns a curl_slist that must outlive perform(), since libcurl reads the list during the transfer,
// not when the option is set. Each add() links a copy of the line and keeps the returned head.
struct HeaderList
{
    curl_slist *list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void add(const std::string &line) { list = curl_slist_append(list, line.c_str()); }
};

// Accepts only a bare address. The '@' may be neither first nor last, and spaces, angle brackets,
// commas, semicolons, quotes and parentheses are refused, since they could turn one entry into
// several or into a display name. For example, "a@b" passes, while "@b", "a@" and "A <a@b>" raise
// InvalidName.
void checkAddress(const std::string &address)
{
    const auto at = address.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == address.size() ||
        address.find_first_of(" <>,;\"()") != std::string::npos)
        throw NetError(ErrorKind::InvalidName, "not a mail address: \"" + address + "\"");
    checkNoControls(address, "mail address");
}

// Example: {"a@x", "b@y"} gives "a@x, b@y". An empty list gives "", so callers add the header only
// for a non-empty list.
std::string joined(const std::vector<std::string> &addresses)
{
    std::string out;
    for (const std::string &address : addresses)
        out += (out.empty() ? "" : ", ") + address;
    return out;
}

// Standard Base64: each group of three bytes becomes four characters, and a short last group is
// padded with '='. Example: "M" (0x4D) gives value 0x4D0000, indices 19 and 16, then two pads:
// "TQ==".
std::string base64(std::string_view bytes)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            value |= static_cast<unsigned char>(bytes[i + 2]);
        out += table[(value >> 18) & 63];
        out += table[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[value & 63] : '=';
    }
    return out;
}

// A subject with bytes beyond ASCII goes as UTF-8 encoded words, each cut at a character
// boundary so that no word splits a character.
std::string encodedSubject(const std::string &subject)
{
    bool ascii = true;
    for (const char c : subject)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII goes unencoded; checkMessage has already refused control characters.
    if (ascii)
        return subject;
    std::string out;
    std::size_t start = 0;
    while (start < subject.size()) {
        // 45 bytes encode to 60 Base64 characters, and with "=?UTF-8?B?" and "?=" each word stays
        // within the 75 characters RFC 2047 allows.
        std::size_t end = std::min(start + 45, subject.size());
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so a chunk ends just before a
        // character starts. If byte 45 is the second byte of a two-byte character, end becomes 44
        // and that character opens the next word.
        while (end < subject.size() && (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80)
            --end;
        // Decoders drop the space between adjacent encoded words, so the subject reads back
        // unbroken.
        out += (out.empty() ? "" : " ") + std::string("=?UTF-8?B?") +
               base64(std::string_view(subject).substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

// Builds the RFC 5322 date in UTC with fixed English names, so neither the locale nor the local
// time zone changes it.
std::string dateHeader()
{
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000",
                  days[utc.tm_wday], utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The left part joins the clock's tick count and two random_device draws, and the right part is
// the sender's domain with its '@'. The '@' must be present, since substr(npos) throws;
// checkMessage guarantees it before send() gets here.
std::string messageIdHeader(const std::string &from)
{
    std::random_device random;
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    return "Message-ID: <" + std::to_string(stamp) + "." + std::to_string(random()) + "." +
           std::to_string(random()) + from.substr(from.find('@')) + ">";
}

// Quoted-printable keeps UTF-8 text within line-length limits while ASCII stays readable.
void addTextPart(curl_mime *mime, const std::string &text, const char *type)
{
    curl_mimepart *part = curl_mime_addpart(mime);
    curl_mime_data(part, text.data(), text.size());
    curl_mime_type(part, type);
    curl_mime_encoder(part, "quoted-printable");
}

// Gathers every check that can fail before anything goes to the server, so a bad address or a
// missing attachment raises while the connection is untouched.
void checkMessage(const MailMessage &message)
{
    checkAddress(message.from);
    if (message.to.empty() && message.cc.empty() && message.bcc.empty())
        throw NetError(ErrorKind::InvalidName, "a mail needs at least one recipient");
    for (const auto *list : {&message.to, &message.cc, &message.bcc})
        for (const std::string &address : *list)
            checkAddress(address);
    if (!message.replyTo.empty())
        checkAddress(message.replyTo);
    checkNoControls(message.subject, "mail subject");
    for (const auto &path : message.attachments) {
        std::error_code error;
        // The error_code overload turns a missing or unreadable path into false instead of an
        // exception.
        if (!std::filesystem::is_regular_file(path, error))
            throw NetError(ErrorKind::LocalFile, "cannot read the attachment " + path.string());
    }
}

} // namespace

void SmtpClient::connect(const SmtpServer &server)
{
    // Runs first, so a refused or failed connect leaves the client not connected rather than
    // holding the old server.
    disconnect(); // also when the new settings are refused below
    if (server.login && server.security == MailSecurity::None)
        throw NetError(ErrorKind::Unsupported, "SMTP on " + server.host +
                                                   ": a login needs TLS, so that the password "
                                                   "does not travel in clear");
    checkNoControls(server.user, "user name");
    checkNoControls(server.password, "password");
    // The URL is discarded; the call only makes a bad host or port raise InvalidName before
    // m_server changes.
    serverUrl("smtp", server.host, server.port); // validates before anything is sent
    m_server = server;
    const std::string what = "SMTP connect to " + server.host + ":" + std::to_string(server.port) +
                             (server.login ? " as " + server.user : std::string());
    // open() marks the client connected before the lambda runs, which begin() requires, and closes
    // it again if the lambda throws.
    open([&] {
        begin();
        // A server that offers no AUTH would let libcurl skip the login silently; only the
        // server's 235 shows that the login took place.
        bool loggedIn = false;
        m_session->setReplySink([&loggedIn](const std::string &line) {
            // rfind(…, 0) == 0 tests whether the line starts with "235", the reply to a successful
            // AUTH.
            loggedIn = loggedIn || line.rfind("235", 0) == 0;
        });
        // Connecting, TLS and the login all happen inside this first transfer; NOOP then only
        // checks that the server answers. The connection stays cached for send().
        m_session->set(CURLOPT_CUSTOMREQUEST, "NOOP");
        m_session->perform(what);
        if (server.login && !loggedIn)
            throw NetError(ErrorKind::Login, what + ": the server did not accept a login",
                           m_session->replyCode());
    });
}

void SmtpClient::send(const MailMessage &message)
{
    checkMessage(message);
    // Also clears the previous transfer's options, including connect()'s NOOP request, while
    // reusing the cached connection.
    begin();
    Session &s = *m_session;

    HeaderList headers;
    headers.add(dateHeader());
    headers.add("From: " + message.from);
    if (!message.to.empty())
        headers.add("To: " + joined(message.to));
    if (!message.cc.empty())
        headers.add("Cc: " + joined(message.cc));
    if (!message.replyTo.empty())
        headers.add("Reply-To: " + message.replyTo);
    headers.add("Subject: " + encodedSubject(message.subject));
    headers.add(messageIdHeader(message.from));
    // For SMTP, libcurl sends this list as the headers of the top-level MIME part. Bcc is left
    // out, so Bcc recipients never appear in the message.
    s.set(CURLOPT_HTTPHEADER, headers.list);

    // The envelope lists every recipient, Bcc included.
    HeaderList recipients;
    for (const auto *list : {&message.to, &message.cc, &message.bcc})
        for (const std::string &address : *list)
            recipients.add(address);
    s.set(CURLOPT_MAIL_FROM, message.from.c_str());
    s.set(CURLOPT_MAIL_RCPT, recipients.list);

    Mime mime{curl_mime_init(s.handle())};
    if (message.htmlBody.empty()) {
        addTextPart(mime.mime, message.textBody, "text/plain; charset=utf-8");
    } else {
        curl_mime *alternative = curl_mime_init(s.handle());
        addTextPart(alternative, message.textBody, "text/plain; charset=utf-8");
        addTextPart(alternative, message.htmlBody, "text/html; charset=utf-8");
        curl_mimepart *part = curl_mime_addpart(mime.mime);
        // From here the part owns the alternative tree, so freeing mime also frees it.
        curl_mime_subparts(part, alternative); // the part owns it from here
        curl_mime_type(part, "multipart/alternative");
    }
    for (const auto &path : message.attachments) {
        curl_mimepart *part = curl_mime_addpart(mime.mime);
        // curl_mime_filedata also names the part after the file's base name. The file is read
        // during perform().
        if (curl_mime_filedata(part, path.c_str()) != CURLE_OK)
            throw NetError(ErrorKind::LocalFile, "cannot read the attachment " + path.string());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    s.set(CURLOPT_MIMEPOST, mime.mime);
    s.perform("SMTP send \"" + message.subject + "\" from " + message.from + " via " +
              m_server.host);
}

void SmtpClient::begin()
{
    if (!isConnected())
        throw NetError(ErrorKind::Connect, "SMTP: not connected");
    const bool implicitTls = m_server.security == MailSecurity::Tls;
    m_session->begin("smtp,smtps", m_timeouts, m_progress);
    Session &s = *m_session;
    // Implicit TLS needs the smtps scheme; StartTls upgrades a plain smtp connection.
    s.set(CURLOPT_URL,
          serverUrl(implicitTls ? "smtps" : "smtp", m_server.host, m_server.port).c_str());
    // An explicit empty proxy makes libcurl ignore any proxy set in the environment.
    s.set(CURLOPT_PROXY, "", "proxy");
    // Both StartTls and Tls use CURLUSESSL_ALL, so a server that offers no STARTTLS ends in an
    // error rather than a plain-text session.
    s.set(CURLOPT_USE_SSL,
          static_cast<long>(m_server.security == MailSecurity::None ? CURLUSESSL_NONE
                                                                    : CURLUSESSL_ALL));
    if (!m_server.caFile.empty())
        s.set(CURLOPT_CAINFO, m_server.caFile.c_str(), "certificate file");
    // Credentials are set again for each transfer because Session::begin clears the options every
    // time.
    if (m_server.login) {
        s.set(CURLOPT_USERNAME, m_server.user.c_str());
        s.set(CURLOPT_PASSWORD, m_server.password.c_str());
    }
}

} // namespace net
