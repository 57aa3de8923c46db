// The FTP client against real pyftpdlib servers on 127.0.0.1, .2 and .3: one connection for
// many transfers, both modes, image type, names sent as names, and every server fault
// ending in its error with nothing counted as sent.

#include "platform/net/ftp_client.h"

#include "peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace nettest;
using net::ErrorKind;
using net::FtpClient;
using net::FtpMode;
using ::testing::HasSubstr;
using ::testing::Not;

// The one account every test server accepts; the tests check that no error text or status line
// ever contains this password.
const std::string kUser = "dealer";
const std::string kPassword = "Pw$ecret-77";

// Bytes an ASCII-mode transfer would change: bare CR, LF, CRLF, NUL and high bytes.
std::string binaryContent(std::size_t size)
{
    // Builds content one step at a time: every seventh step adds CR LF, the others add one byte of
    // i % 256. For a size of 9, steps 0 to 6 give 2 + 6 = 8 bytes, step 7 adds CR LF to make 10,
    // and the resize leaves a bare CR at the end. The same size always gives the same bytes, so a
    // file can be checked against a second call.
    std::string content;
    for (std::size_t i = 0; content.size() < size; ++i)
        content += (i % 7 == 0) ? std::string("\r\n") : std::string(1, static_cast<char>(i % 256));
    content.resize(size);
    return content;
}

// Runs each test against servers started on demand, with `remote` as their root and `client` as
// the client under test.
class FtpTest : public ::testing::Test
{
protected:
    Peer &start(const QStringList &faults = {}, const QString &host = "127.0.0.1")
    {
        // Each server gets the shared root and the `user:password` account, with any fault flags
        // appended after them.
        QStringList arguments{"--root", remote.qpath(), "--user",
                              QString::fromStdString(kUser + ":" + kPassword)};
        // The Peer is held through unique_ptr, so the returned reference stays valid when later
        // start() calls grow the vector.
        peers.push_back(std::make_unique<Peer>("ftp", host, arguments + faults));
        return *peers.back();
    }

    // Most tests log in with the default passive mode and correct password; a test passes another
    // mode or a wrong password only when that is what it checks.
    net::FtpLogin login(Peer &peer, FtpMode mode = FtpMode::Passive,
                        const std::string &password = kPassword) const
    {
        return {peer.host(), peer.port(), kUser, password, mode};
    }

    // Only the fixture's client gets quick timeouts here, so a test that makes its own FtpClient
    // must set them itself.
    void SetUp() override { client.setTimeouts(quickTimeouts()); }

    Scratch local;
    Scratch remote;
    std::vector<std::unique_ptr<Peer>> peers;
    FtpClient client;
};

// Runs the same test once for each transfer mode.
class FtpModeTest : public FtpTest, public ::testing::WithParamInterface<FtpMode>
{
};

TEST_P(FtpModeTest, KeepsOneConnectionForEveryTransferInImageType)
{
    Peer &server = start();
    const std::string first = binaryContent(300000);
    const std::string second = binaryContent(5000);
    const auto firstFile = local.write("first.ADT", first);
    const auto secondFile = local.write("second.ADM", second);

    // One connect() serves all the transfers below; the CONNECT and LOGIN counts of one show that
    // no second session was opened.
    client.connect(login(server, GetParam()));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.put(firstFile, "first.ADT"), 226);
    EXPECT_TRUE(client.putConfirmed(secondFile, "second.ADM"));
    EXPECT_EQ(client.size("first.ADT"), 300000);
    EXPECT_EQ(client.get("second.ADM", local.path("back.ADM")), 226);
    EXPECT_EQ(client.lastReplyCode(), 226);
    client.disconnect();
    EXPECT_FALSE(client.isConnected());

    EXPECT_EQ(remote.read("first.ADT"), first);
    EXPECT_EQ(remote.read("second.ADM"), second);
    EXPECT_EQ(local.read("back.ADM"), second);
    ASSERT_NE(server.waitFor("DISCONNECT"), "");
    EXPECT_EQ(server.events("CONNECT").size(), 1u);
    EXPECT_EQ(server.events("LOGIN").size(), 1u);
    EXPECT_EQ(server.events("CMD QUIT").size(), 1u);
    // No TYPE A command means every transfer stayed in image type, so CR, LF and high bytes arrive
    // unchanged.
    EXPECT_TRUE(server.events("CMD TYPE A").empty());
    const bool active = GetParam() == FtpMode::Active;
    EXPECT_EQ(server.events("CMD EPRT").size() + server.events("CMD PORT").size(),
              active ? 3u : 0u); // put, put and get; SIZE needs no data connection
    EXPECT_EQ(server.events("CMD EPSV").size() + server.events("CMD PASV").size(),
              active ? 0u : 3u);
}

// Names each instance after its mode, so the test shows as Active or Passive.
INSTANTIATE_TEST_SUITE_P(Modes, FtpModeTest, ::testing::Values(FtpMode::Passive, FtpMode::Active),
                         [](const auto &info) {
                             return info.param == FtpMode::Active ? "Active" : "Passive";
                         });

TEST_F(FtpTest, NamesReachTheServerAsGiven)
{
    Peer &server = start();
    client.connect(login(server));
    // The names contain characters that URL or shell quoting would change. The UTF-8 name is split
    // into two literals because a hex escape takes every hex digit that follows it, and the `c`
    // would otherwise be read into the escape.
    const std::vector<std::string> names = {"1234$567%89#Quotes.ADT",
                                            "100%25.ADT",
                                            "#first.ADT",
                                            "a b+c&d=e?.ADT",
                                            "K\xC3\xBC"
                                            "che.ADT",
                                            "semi;colon@at.ADT"};
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        // The same local file is overwritten on each pass, so the only remote files are the
        // uploaded names themselves.
        const auto file = local.write("upload", "content of " + name);
        EXPECT_TRUE(client.putConfirmed(file, name));
        EXPECT_EQ(client.size(name), static_cast<std::int64_t>(("content of " + name).size()));
        client.get(name, local.path("download"));
        EXPECT_EQ(local.read("download"), "content of " + name);
        // The server's own log must show STOR with the name exactly as given.
        EXPECT_NE(server.waitFor("CMD STOR " + name), "");
    }
    auto expected = names;
    std::sort(expected.begin(), expected.end());
    // The expected list is sorted, so this holds only when the remote root holds exactly these
    // names in that order.
    EXPECT_EQ(remote.names(), expected);
}

TEST_F(FtpTest, RefusesNamesThatCannotBeSentAsNames)
{
    Peer &server = start();
    remote.write("keep.ADT", "kept");
    client.connect(login(server));
    const auto file = local.write("x", "x");
    for (const std::string &name : std::vector<std::string>{
             "", ".", "..", "sub/x.ADT", "x.ADT\r\nDELE keep.ADT", std::string("nul\0x", 5)}) {
        SCOPED_TRACE(name);
        const auto error = errorOf([&] { client.put(file, name); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ErrorKind::InvalidName);
    }
    client.disconnect();
    ASSERT_NE(server.waitFor("DISCONNECT"), "");
    // Refusal happens in the client: no STOR or DELE ever reached the server, and keep.ADT is
    // untouched.
    EXPECT_TRUE(server.events("CMD STOR").empty());
    EXPECT_TRUE(server.events("CMD DELE").empty());
    EXPECT_EQ(remote.read("keep.ADT"), "kept");
}

// A fault of the server, the operation it spoils, and the error that must come out.
struct FaultCase
{
    const char *name;
    QStringList serverFaults;
    // The operation gets the case's own local scratch directory, so its files cannot mix with
    // another case's files.
    std::function<void(FtpClient &, const Scratch &local)> operation;
    ErrorKind kind;
    long reply; // 0: any
};

TEST_F(FtpTest, EveryServerFaultEndsInItsError)
{
    // At 2000000 bytes, the upload is well past the 65536 at which the `--drop-after` cases cut
    // the data connection.
    const auto putBig = [](FtpClient &client, const Scratch &local) {
        client.put(local.write("out/big.ADT", binaryContent(2000000)), "big.ADT");
    };
    const auto putSmall = [](FtpClient &client, const Scratch &local) {
        client.putConfirmed(local.write("out/small.ADT", "small"), "small.ADT");
    };
    const auto getBig = [](FtpClient &client, const Scratch &local) {
        client.get("big.ADT", local.path("target.ADT"));
    };
    // Each case pairs server flags with one operation. A reply of 0 skips the reply-code check,
    // for failures that have no server reply, such as timeouts and dropped connections.
    const std::vector<FaultCase> cases = {
        {"error reply after STOR",
         {"--stor-reply", "451 Local error in processing"},
         putSmall,
         ErrorKind::Refused,
         451},
        {"no reply after STOR", {"--stor-silent"}, putSmall, ErrorKind::Timeout, 0},
        {"data connection dropped during STOR",
         {"--drop-after", "65536"},
         putBig,
         ErrorKind::Transfer,
         0},
        {"data connection dropped during RETR",
         {"--drop-after", "65536"},
         getBig,
         ErrorKind::Transfer,
         0},
        {"data connection silent during RETR",
         {"--stall-after", "0"},
         getBig,
         ErrorKind::Timeout,
         0},
        {"size that does not match the data",
         {"--size-delta", "1"},
         getBig,
         ErrorKind::Transfer,
         0},
        {"missing remote file",
         {},
         [](FtpClient &client, const Scratch &local) {
             client.get("none.ADT", local.path("target.ADT"));
         },
         ErrorKind::Refused,
         550},
        {"SIZE of a missing remote file",
         {},
         [](FtpClient &client, const Scratch &) { client.size("none.ADT"); },
         ErrorKind::Refused,
         550},
    };
    // One server per case, all started before the first case runs.
    struct Run
    {
        Scratch local;
        Scratch remote;
        std::unique_ptr<Peer> server;
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const FaultCase &fault : cases) {
        auto run = std::make_unique<Run>();
        // Every server has a big.ADT to download, and every local directory already has a
        // target.ADT that a failed download must leave alone.
        run->remote.write("big.ADT", binaryContent(2000000));
        run->local.write("target.ADT", "the previous download");
        run->server =
            std::make_unique<Peer>("ftp", "127.0.0.1",
                                   QStringList{"--root", run->remote.qpath(), "--user",
                                               QString::fromStdString(kUser + ":" + kPassword)} +
                                       fault.serverFaults);
        runs.push_back(std::move(run));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FaultCase &fault = cases[i];
        Run &run = *runs[i];
        SCOPED_TRACE(fault.name);
        // A new client for each case, set to quick timeouts, so a spoiled session cannot carry
        // over into the next case.
        FtpClient client;
        client.setTimeouts(quickTimeouts());
        client.connect(login(*run.server));
        const auto error = errorOf([&] { fault.operation(client, run.local); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), fault.kind) << error->what();
        if (fault.reply != 0) {
            EXPECT_EQ(error->replyCode(), fault.reply) << error->what();
        }
        // Error text must never carry the password, whatever the fault.
        EXPECT_THAT(error->what(), Not(HasSubstr(kPassword)));
        // A failed download leaves the earlier file as it was and no temporary file.
        EXPECT_EQ(run.local.read("target.ADT"), "the previous download");
        EXPECT_EQ(run.local.names(), std::vector<std::string>{"target.ADT"});
        // The same client goes on: the next pass needs no new connect().
        EXPECT_NO_THROW(client.size("big.ADT"));
    }
}

// A download whose SIZE is beyond the caller's cap is not fetched and leaves no file; a file of
// exactly the cap lands whole.
TEST_F(FtpTest, ADownloadStopsAtItsCap)
{
    // The server file is 2000000 bytes. One cap is a single byte under that size, the other is far
    // under it, and the final download uses a cap of exactly that size.
    remote.write("big.ADT", binaryContent(2000000));
    const struct
    {
        const char *name;
        QStringList faults;
        std::int64_t cap;
        const char *message;
    } cases[] = {
        {"announced beyond the cap", {}, 1999999, "Maximum file size exceeded"},
        {"far beyond the cap", {}, 65536, "Maximum file size exceeded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FtpClient capped;
        capped.setTimeouts(quickTimeouts());
        // Each case starts its own server through start(), which keeps it alive in `peers` until
        // the test ends.
        capped.connect(login(start(c.faults)));
        capped.setMaxBytes(c.cap);
        const auto error = errorOf([&] { capped.get("big.ADT", local.path("big.ADT")); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ErrorKind::TooLarge) << error->what();
        EXPECT_THAT(error->what(), HasSubstr(c.message));
        // An empty local directory means the refused download left neither a partial file nor a
        // temporary one.
        EXPECT_TRUE(local.names().empty());
    }
    // A cap equal to the file size is not exceeded, so the whole 2000000 bytes land and match
    // binaryContent(2000000).
    client.connect(login(start()));
    client.setMaxBytes(2000000);
    client.get("big.ADT", local.path("big.ADT"));
    EXPECT_EQ(local.read("big.ADT"), binaryContent(2000000));
}

TEST_F(FtpTest, ASuccessReplyOtherThan226OrAWrongSizeIsNotConfirmed)
{
    // Three servers, each spoiling confirmation in its own way: a 250 reply instead of 226, a SIZE
    // one byte short, and the uploaded file removed before SIZE is asked.
    Peer &otherReply = start({"--stor-reply", "250 Stored"});
    Peer &wrongSize = start({"--size-delta", "-1"});
    Peer &takenAway = start({"--take-set-on", "Q.ADT"});
    // What each found, for the 11 bytes of "quote table": the reply, the server's size (asked
    // only after a 226) and the local one, and the reply of a refused SIZE.
    const struct
    {
        Peer *server;
        long reply;
        std::int64_t remoteSize, localSize;
        long sizeReply;
    } cases[] = {{&otherReply, 250, -1, -1, 0},
                 {&wrongSize, 226, 10, 11, 0},
                 {&takenAway, 226, -1, 11, 550}};
    for (const auto &c : cases) {
        // connect() is called with no disconnect() in between; each call moves the session to the
        // case's server.
        client.connect(login(*c.server));
        const FtpClient::PutCheck check =
            client.putConfirmed(local.write("Q.ADT", "quote table"), "Q.ADT");
        EXPECT_FALSE(check);
        EXPECT_EQ(check.reply, c.reply);
        EXPECT_EQ(check.remoteSize, c.remoteSize);
        EXPECT_EQ(check.localSize, c.localSize);
        EXPECT_EQ(check.sizeReply, c.sizeReply);
    }
    // put() only returns the final reply without checking sizes, so the server that took the file
    // away still gives 226 here.
    EXPECT_EQ(client.put(local.path("Q.ADT"), "Q.ADT"), 226);
    client.connect(login(otherReply));
    // A plain put() reports 250 as its result instead of failing, which is where it differs from
    // putConfirmed().
    EXPECT_EQ(client.put(local.path("Q.ADT"), "Q.ADT"), 250);
}

TEST_F(FtpTest, ARefusedLoginFailsWithoutShowingThePassword)
{
    Peer &server = start();
    // Only the password differs from the accepted login.
    const auto error = errorOf([&] { client.connect(login(server, FtpMode::Passive, "wrong")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ErrorKind::Login);
    EXPECT_EQ(error->replyCode(), 530);
    // The message names the user but must not contain the wrong password that was tried.
    EXPECT_THAT(error->what(), HasSubstr(kUser));
    EXPECT_THAT(error->what(), Not(HasSubstr("wrong")));
    EXPECT_FALSE(client.isConnected());
    // After a failed login the client is not connected, so a put fails with a Connect error
    // instead of sending anything.
    const auto put = errorOf([&] { client.put(local.write("x", "x"), "x"); });
    ASSERT_TRUE(put);
    EXPECT_EQ(put->kind(), ErrorKind::Connect);
    EXPECT_NE(server.waitFor("LOGINFAILED " + kUser), "");
}

TEST_F(FtpTest, StatusLinesAreTheServersRepliesWithoutThePassword)
{
    Peer &server = start();
    std::vector<std::string> lines;
    client.setStatus([&](const std::string &line) { lines.push_back(line); });
    client.connect(login(server));
    client.put(local.write("Q.ADT", "quote table"), "Q.ADT");
    client.disconnect();
    // `rfind(code, 0) == 0` is a starts-with test: it counts the lines that begin with the given
    // reply text.
    auto starting = [&](const char *code) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &l) { return l.rfind(code, 0) == 0; });
    };
    EXPECT_EQ(starting("220 netpeer ready"), 1); // the greeting, no line ending kept
    EXPECT_EQ(starting("230"), 1);               // the login
    EXPECT_EQ(starting("226"), 1);               // the stored file
    for (const std::string &line : lines)
        EXPECT_THAT(line, Not(HasSubstr(kPassword)));
}

TEST_F(FtpTest, ADeadOrSilentServerIsAnErrorNotAHang)
{
    // While the server says nothing the progress callback keeps coming, so windows can
    // repaint, and it can end the wait early.
    Peer silent("silent", "127.0.0.1");
    // The silent peer never greets, so connect() waits until its timeout while the progress
    // callback keeps firing.
    int calls = 0;
    client.setProgress([&](std::int64_t, std::int64_t) {
        ++calls;
        return net::ProgressAction::Continue;
    });
    const auto timeout = errorOf([&] { client.connect(login(silent)); });
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->kind(), ErrorKind::Timeout) << timeout->what();
    EXPECT_GE(calls, 5);
    client.setProgress([&](std::int64_t, std::int64_t) {
        // Counts down from 3: the first two calls return Continue (2, then 1), and the third
        // reaches 0 and returns Cancel, ending the wait early with a Cancelled error.
        return --calls > 0 ? net::ProgressAction::Continue : net::ProgressAction::Cancel;
    });
    calls = 3;
    const auto cancelled = errorOf([&] { client.connect(login(silent)); });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->kind(), ErrorKind::Cancelled) << cancelled->what();
    // Clearing the callback keeps the connect below from reaching the lambda, which captures
    // `calls`.
    client.setProgress(nullptr);

    int closedPort = 0;
    {
        // The peer is destroyed at the end of this block, so connect() targets a port whose Peer
        // is gone and expects a refused connection.
        Peer gone("silent", "127.0.0.1");
        closedPort = gone.port();
    }
    const auto refused = errorOf([&] {
        client.connect({"127.0.0.1", closedPort, kUser, kPassword, FtpMode::Passive});
    });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), ErrorKind::Connect) << refused->what();
}

TEST_F(FtpTest, ConnectMovesTheSessionToTheNextHost)
{
    // Three servers: the first knows no such user, the second and third accept.
    Peer first("ftp", "127.0.0.1", {"--root", remote.qpath(), "--user", "other:x"});
    Scratch secondRoot;
    Scratch thirdRoot;
    Peer second(
        "ftp", "127.0.0.2",
        {"--root", secondRoot.qpath(), "--user", QString::fromStdString(kUser + ":" + kPassword)});
    Peer third(
        "ftp", "127.0.0.3",
        {"--root", thirdRoot.qpath(), "--user", QString::fromStdString(kUser + ":" + kPassword)});
    const auto file = local.write("Q.ADT", "order");

    // A refused login on the first host does not prevent connect() to the next one.
    const auto refused = errorOf([&] { client.connect(login(first)); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), ErrorKind::Login);
    client.connect(login(second));
    EXPECT_TRUE(client.putConfirmed(file, "Q.ADT"));
    // Moving to the third host, now in active mode, ends the session with the second; the QUIT the
    // second server logs shows this.
    client.connect(login(third, FtpMode::Active));
    EXPECT_TRUE(client.putConfirmed(file, "Q.ADT"));

    // The first server's root stays empty, and its log shows no STOR.
    EXPECT_EQ(remote.names(), std::vector<std::string>{});
    EXPECT_EQ(secondRoot.read("Q.ADT"), "order");
    EXPECT_EQ(thirdRoot.read("Q.ADT"), "order");
    EXPECT_NE(second.waitFor("CMD QUIT"), "");
    EXPECT_TRUE(first.events("CMD STOR").empty());
}

TEST_F(FtpTest, ProgressReportsTheTransferAndCanCancelIt)
{
    Peer &server = start();
    const std::string content = binaryContent(3000000);
    const auto file = local.write("big.ADT", content);
    std::int64_t lastDone = -1;
    std::int64_t lastTotal = 0;
    bool monotonic = true;
    // Records whether `done` never decreased, and the largest `total` seen, over the whole upload.
    client.setProgress([&](std::int64_t done, std::int64_t total) {
        monotonic = monotonic && done >= lastDone;
        lastDone = done;
        lastTotal = std::max(lastTotal, total);
        return net::ProgressAction::Continue;
    });
    client.connect(login(server));
    EXPECT_EQ(client.put(file, "big.ADT"), 226);
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(lastDone, 3000000);
    EXPECT_EQ(lastTotal, 3000000);

    // The download runs first, then the upload. Both are cancelled once more than 100000 bytes
    // have moved, and the cancelled download must leave no local cancelled.ADT.
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        client.setProgress([](std::int64_t done, std::int64_t) {
            return done > 100000 ? net::ProgressAction::Cancel : net::ProgressAction::Continue;
        });
        const auto cancelled = errorOf([&] {
            if (upload)
                client.putConfirmed(file, "cancelled.ADT");
            else
                client.get("big.ADT", local.path("cancelled.ADT"));
        });
        ASSERT_TRUE(cancelled);
        EXPECT_EQ(cancelled->kind(), ErrorKind::Cancelled);
        EXPECT_FALSE(local.exists("cancelled.ADT"));
    }

    // The connection still serves after a cancel, and an exception from the callback
    // reaches the caller unchanged.
    client.setProgress(nullptr);
    // SIZE still works on the same connection after two cancelled transfers.
    EXPECT_EQ(client.size("big.ADT"), 3000000);
    client.setProgress([](std::int64_t, std::int64_t) -> net::ProgressAction {
        throw std::logic_error("window closed");
    });
    // The callback's own exception type comes out of get(), not an FtpError, and the interrupted
    // download leaves no file behind.
    EXPECT_THROW(client.get("big.ADT", local.path("thrown.ADT")), std::logic_error);
    EXPECT_FALSE(local.exists("thrown.ADT"));
}

} // namespace
