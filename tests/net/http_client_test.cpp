// The HTTP client against Python's http.server on loopback: a download lands in its file
// whole or not at all, and every reply outside 2xx, broken body or silent server is an error.

#include "platform/net/http_client.h"

#include "peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

using namespace nettest;
using net::ErrorKind;
using net::HttpClient;
using ::testing::HasSubstr;

class HttpTest : public ::testing::Test
{
protected:
    HttpTest() : server("http", "127.0.0.1", {"--root", files.qpath()})
    {
        client.setTimeouts(quickTimeouts());
    }

    std::string url(const std::string &path)
    {
        return "http://127.0.0.1:" + std::to_string(server.port()) + path;
    }

    Scratch files; // what the server serves
    Scratch local;
    Peer server;
    HttpClient client;
};

TEST_F(HttpTest, SavesTheBodyAndSendsTheCallersHeaders)
{
    files.write("currentversion.txt", "[CurrentVersion]\r\nVersionData=AC\r\n");
    local.write("CurrentVersion.qdc", "an older copy that is replaced");
    client.setUserAgent("Mozilla/3.0 (compatible; Test Pricing)");
    client.addHeader("Accept: text/html, */*");
    client.addHeader("Cache-Control: no-cache");

    EXPECT_EQ(client.get(url("/files/currentversion.txt"), local.path("CurrentVersion.qdc")), 200);
    EXPECT_EQ(local.read("CurrentVersion.qdc"), "[CurrentVersion]\r\nVersionData=AC\r\n");

    client.get(url("/headers"), local.path("headers.txt"));
    const std::string headers = local.read("headers.txt");
    EXPECT_THAT(headers, HasSubstr("User-Agent: Mozilla/3.0 (compatible; Test Pricing)"));
    EXPECT_THAT(headers, HasSubstr("Accept: text/html, */*"));
    EXPECT_THAT(headers, HasSubstr("Cache-Control: no-cache"));

    // A cookie the server set goes back with the next request of the same client.
    client.get(url("/setcookie/abc123"), local.path("cookie.txt"));
    client.get(url("/headers"), local.path("headers.txt"));
    EXPECT_THAT(local.read("headers.txt"), HasSubstr("Cookie: session=abc123"));

    // A name is sent as a name, percent signs and all.
    files.write("v$1%2#.txt", "odd name");
    client.get(url("/files/" + net::urlPathSegment("v$1%2#.txt")), local.path("odd.txt"));
    EXPECT_EQ(local.read("odd.txt"), "odd name");
    EXPECT_EQ(server.waitFor("GET /files/v%241%252%23.txt"), "GET /files/v%241%252%23.txt");
}

TEST_F(HttpTest, AnyFailureLeavesThePreviousFileAndNoPartialOne)
{
    int closedPort = 0;
    {
        Peer gone("silent", "127.0.0.1");
        closedPort = gone.port();
    }
    Peer silent("silent", "127.0.0.1");
    struct Case
    {
        std::string url;
        ErrorKind kind;
        long status; // 0: none expected
    };
    const std::vector<Case> cases = {
        {url("/files/missing.txt"), ErrorKind::Refused, 404},
        {url("/status/404"), ErrorKind::Refused, 404},
        {url("/status/500"), ErrorKind::Refused, 500},
        {url("/redirect/currentversion.txt"), ErrorKind::Refused, 302},
        {url("/short"), ErrorKind::Transfer, 0},
        {url("/stall"), ErrorKind::Timeout, 0},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", ErrorKind::Connect, 0},
        {"http://127.0.0.1:" + std::to_string(silent.port()) + "/x", ErrorKind::Timeout, 0},
        {"ftp://127.0.0.1:" + std::to_string(closedPort) + "/x", ErrorKind::Unsupported, 0},
    };
    files.write("currentversion.txt", "served");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        local.write("CurrentVersion.qdc", "the previous copy");
        const auto error = errorOf([&] { client.get(c.url, local.path("CurrentVersion.qdc")); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind) << error->what();
        if (c.status != 0) {
            EXPECT_EQ(error->replyCode(), c.status);
        }
        EXPECT_EQ(local.read("CurrentVersion.qdc"), "the previous copy");
        EXPECT_EQ(local.names(), std::vector<std::string>{"CurrentVersion.qdc"});
    }
}

TEST_F(HttpTest, ProgressCanCancelADownload)
{
    files.write("big.zip", std::string(4000000, 'z'));
    std::int64_t seenTotal = 0;
    client.setProgress([&](std::int64_t done, std::int64_t total) {
        seenTotal = std::max(seenTotal, total);
        return done > 500000 ? net::ProgressAction::Cancel : net::ProgressAction::Continue;
    });
    const auto error = errorOf([&] { client.get(url("/files/big.zip"), local.path("big.zip")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ErrorKind::Cancelled);
    EXPECT_EQ(seenTotal, 4000000);
    EXPECT_TRUE(local.names().empty());

    const auto header = errorOf([&] { client.addHeader("X-A: b\r\nX-Injected: c"); });
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind(), ErrorKind::InvalidName);
}

// A body larger than the caller's cap is refused: from the size the server announces before
// it is written, or, without an announced size, where the cap is passed. The earlier file
// stays and no partial one is left; a body of exactly the cap is saved.
TEST_F(HttpTest, ABodyBeyondTheCapIsRefusedAndLeavesNothing)
{
    files.write("currentversion.txt", std::string(10000, 'v'));
    for (const char *route : {"/files/", "/unsized/"}) {
        SCOPED_TRACE(route);
        const std::string from = url(std::string(route) + "currentversion.txt");
        local.write("CurrentVersion.qdc", "the previous copy");
        client.setMaxBytes(9999);
        const auto error = errorOf([&] { client.get(from, local.path("CurrentVersion.qdc")); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ErrorKind::TooLarge) << error->what();
        EXPECT_EQ(local.read("CurrentVersion.qdc"), "the previous copy");
        EXPECT_EQ(local.names(), std::vector<std::string>{"CurrentVersion.qdc"});
        client.setMaxBytes(10000);
        client.get(from, local.path("CurrentVersion.qdc"));
        EXPECT_EQ(local.read("CurrentVersion.qdc"), std::string(10000, 'v'));
    }
}

// A disk that fills during a download (here the process's file-size limit, which fails the
// writes as a full disk does) ends in a local-file error and leaves no partial file, though
// the failed writes make closing the partial file fail too.
TEST_F(HttpTest, AFullDiskLeavesNoPartialFile)
{
    files.write("big.zip", std::string(1000000, 'z'));
    server.port(); // started before the limit, which a child process would inherit
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 65536;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto error = errorOf([&] { client.get(url("/files/big.zip"), local.path("big.zip")); });
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ErrorKind::LocalFile) << error->what();
    EXPECT_TRUE(local.names().empty());
}

} // namespace

// A body that cannot be saved where the caller asked is the local file's error, and leaves
// nothing behind: neither a file in a missing folder nor a partial file beside a folder that
// holds the name.
TEST_F(HttpTest, ATargetThatCannotBeSavedIsALocalFileErrorAndLeavesNothing)
{
    files.write("currentversion.txt", "served");
    local.write("CurrentVersion.qdc/kept.txt", "a folder of that name");
    for (const char *target : {"missing/CurrentVersion.qdc", "CurrentVersion.qdc"}) {
        SCOPED_TRACE(target);
        const auto error =
            errorOf([&] { client.get(url("/files/currentversion.txt"), local.path(target)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ErrorKind::LocalFile) << error->what();
        EXPECT_TRUE(local.names().empty()); // files only: the folder is not listed
        EXPECT_TRUE(local.names("CurrentVersion.qdc") == std::vector<std::string>{"kept.txt"});
        EXPECT_EQ(local.read("CurrentVersion.qdc/kept.txt"), "a folder of that name");
    }
}
