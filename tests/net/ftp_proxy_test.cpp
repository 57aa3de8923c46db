// The "Proxy.ini" settings: how they are read, the HTTP proxy that tunnels FTP (a real
// CONNECT proxy on loopback), and the methods that cannot be honoured.

#include "platform/net/ftp_client.h"
#include "platform/net/proxy_settings.h"

#include "peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace nettest;
using net::ErrorKind;
using net::FtpProxyMethod;
using net::ProxySettings;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds settings from an in-memory section instead of an ini file. The lambda answers each key
// lookup with the stored value, or with the default the reader passes when the key is absent, so a
// missing key behaves exactly as in an empty section.
ProxySettings fromIni(const std::map<std::string, std::string> &section)
{
    return net::readProxySettings([&](const std::string &key, const std::string &def) {
        const auto found = section.find(key);
        return found == section.end() ? def : found->second;
    });
}

TEST(ProxySettingsTest, ReadsTheSectionWithItsDefaults)
{
    // With no keys at all, every field falls back to the default the reader supplies for it.
    const ProxySettings none = fromIni({});
    EXPECT_EQ(none.serverName, "");
    EXPECT_EQ(none.serverPort, 0);
    EXPECT_EQ(none.serverType, FtpProxyMethod::None);
    EXPECT_FALSE(none.enabled());

    // The port text has spaces around it, so getting 8080 shows the reader trims before
    // converting.
    const ProxySettings full = fromIni({{"ServerName", "proxy.local"},
                                        {"ServerPort", " 8080 "},
                                        {"ServerUser", "pu"},
                                        {"ServerPassword", "pp"},
                                        {"ServerType", "1"}});
    EXPECT_EQ(full.serverName, "proxy.local");
    EXPECT_EQ(full.serverPort, 8080);
    EXPECT_EQ(full.serverUser, "pu");
    EXPECT_EQ(full.serverPassword, "pp");
    EXPECT_EQ(full.serverType, FtpProxyMethod::HttpProxyWithFtp);
    EXPECT_TRUE(full.enabled());

    // Without a server name there is no proxy, whatever the other keys say.
    EXPECT_FALSE(fromIni({{"ServerPort", "8080"}, {"ServerType", "1"}}).enabled());

    // The digits 0 to 6 map to the methods in order. Anything else falls back to None: out of
    // range (7, -1), not a number, or empty.
    const std::vector<std::pair<std::string, FtpProxyMethod>> types = {
        {"0", FtpProxyMethod::None},        {"1", FtpProxyMethod::HttpProxyWithFtp},
        {"2", FtpProxyMethod::Open},        {"3", FtpProxyMethod::Site},
        {"4", FtpProxyMethod::Transparent}, {"5", FtpProxyMethod::UserPass},
        {"6", FtpProxyMethod::UserSite},    {"7", FtpProxyMethod::None},
        {"-1", FtpProxyMethod::None},       {"x", FtpProxyMethod::None},
        {"", FtpProxyMethod::None}};
    for (const auto &[text, method] : types) {
        // All cases share one assertion, so the trace labels each failure with the text under
        // test.
        SCOPED_TRACE(text);
        EXPECT_EQ(fromIni({{"ServerName", "p"}, {"ServerType", text}}).serverType, method);
    }
    // A port with trailing letters is not partly parsed: "80a" gives 0, not 80.
    EXPECT_EQ(fromIni({{"ServerPort", "80a"}}).serverPort, 0);
}

class FtpProxyTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so remote exists before the server initializer reads
    // its path.
    FtpProxyTest()
        : server("ftp", "127.0.0.2", {"--root", remote.qpath(), "--user", "dealer:ftp-secret"}),
          proxy("proxy", "127.0.0.1", {"--auth", "pu:proxy-secret"})
    {
        client.setTimeouts(quickTimeouts());
    }

    // port() blocks until the proxy reports it is ready. The password is a parameter so a test can
    // present a wrong one.
    ProxySettings settings(FtpProxyMethod method, const std::string &password)
    {
        return {"127.0.0.1", proxy.port(), "pu", password, method};
    }

    // Passive by default. A test passes Active to reach the refusal of active mode behind a proxy.
    net::FtpLogin login(net::FtpMode mode = net::FtpMode::Passive)
    {
        return {"127.0.0.2", server.port(), "dealer", "ftp-secret", mode};
    }

    Scratch local;
    Scratch remote;
    Peer server;
    Peer proxy;
    net::FtpClient client;
};

TEST_F(FtpProxyTest, AnHttpProxyTunnelsControlAndDataConnections)
{
    client.setProxy(settings(FtpProxyMethod::HttpProxyWithFtp, "proxy-secret"));
    client.connect(login());
    EXPECT_TRUE(client.putConfirmed(local.write("Q.ADT", "through the proxy"), "Q.ADT"));
    client.get("Q.ADT", local.path("back.ADT"));
    EXPECT_EQ(local.read("back.ADT"), "through the proxy");
    EXPECT_EQ(remote.read("Q.ADT"), "through the proxy");
    // The control tunnel is the one to the server's listening port. It must occur exactly once, so
    // one control tunnel serves both transfers.
    const std::string control = "TUNNEL 127.0.0.2:" + std::to_string(server.port());
    // Waiting first lets the proxy's output arrive. events() only reads what has already arrived.
    EXPECT_NE(proxy.waitFor(control), "");
    EXPECT_EQ(proxy.events(control).size(), 1u);
    EXPECT_GE(proxy.events("TUNNEL").size(), 3u); // control plus one data tunnel per transfer
}

TEST_F(FtpProxyTest, AProxyThatRefusesTheLoginIsAConnectError)
{
    client.setProxy(settings(FtpProxyMethod::HttpProxyWithFtp, "wrong"));
    const auto error = errorOf([&] { client.connect(login()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ErrorKind::Connect) << error->what();
    // The error text must not repeat the rejected password.
    EXPECT_THAT(error->what(), Not(HasSubstr("wrong")));
    EXPECT_NE(proxy.waitFor("PROXYDENIED"), "");
    // The FTP server logged no connection, so the client stopped at the proxy.
    EXPECT_TRUE(server.events("CONNECT").empty());
}

TEST_F(FtpProxyTest, MethodsLibcurlCannotHonourAreRefusedBeforeAnythingIsSent)
{
    // Every method except HttpProxyWithFtp must fail as Unsupported, name the method in its text,
    // and leave the client unconnected.
    for (const auto method :
         {FtpProxyMethod::Open, FtpProxyMethod::Site, FtpProxyMethod::Transparent,
          FtpProxyMethod::UserPass, FtpProxyMethod::UserSite}) {
        SCOPED_TRACE(net::methodName(method));
        client.setProxy(settings(method, "proxy-secret"));
        const auto error = errorOf([&] { client.connect(login()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ErrorKind::Unsupported);
        EXPECT_THAT(error->what(), HasSubstr(net::methodName(method)));
        EXPECT_FALSE(client.isConnected());
    }
    client.setProxy(settings(FtpProxyMethod::HttpProxyWithFtp, "proxy-secret"));
    const auto active = errorOf([&] { client.connect(login(net::FtpMode::Active)); });
    ASSERT_TRUE(active);
    EXPECT_EQ(active->kind(), ErrorKind::Unsupported);
    ProxySettings noPort = settings(FtpProxyMethod::HttpProxyWithFtp, "proxy-secret");
    // A zero port is refused as Unsupported, not replaced by some default port.
    noPort.serverPort = 0;
    client.setProxy(noPort);
    const auto port = errorOf([&] { client.connect(login()); });
    ASSERT_TRUE(port);
    EXPECT_EQ(port->kind(), ErrorKind::Unsupported);

    // A proxy section without a server name connects directly.
    client.setProxy({"", proxy.port(), "pu", "x", FtpProxyMethod::Open});
    // Both the Open method and the password "x" would fail if the proxy were used. Here connect
    // and upload succeed, and the proxy logs neither a tunnel nor a denial.
    client.connect(login());
    EXPECT_TRUE(client.putConfirmed(local.write("D.ADT", "direct"), "D.ADT"));
    EXPECT_TRUE(proxy.events("TUNNEL").empty());
    EXPECT_TRUE(proxy.events("PROXYDENIED").empty());
}

} // namespace
