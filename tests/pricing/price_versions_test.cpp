// Read-only quotes on the demo installation: transmitted and faxed quotes, quotes on an older
// price version kept on their own catalog or converted, and a missing version's archive.

#include "catalog/catalog.h"
#include "platform/db/error.h"
#include "platform/os/settings.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "tests/fixtures/catalog_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"
#include "tests/net/peer.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <zip.h>

#include <fstream>
#include <memory>

using fixtures::QuoteManagerTest;

namespace fs = std::filesystem;

namespace {

// What an older quote whose version's tables are missing says before the download choice.
const char *const kNotInstalled = "The price version AA of this quote is not installed on this "
                                  "computer.";

class PriceVersionTest : public QuoteManagerTest
{
protected:
    // Rereads the settings on teardown, after a test may have rewritten Pricing.settings.ini
    // through writeSettings.
    ~PriceVersionTest() override { os::Settings::reload(); }

    // The maker's download account on loopback, serving m_server's files.
    void startDownloadServer()
    {
        // Serves m_server's folder over FTP on loopback, so an archive written with
        // m_server.path(...) is a file the program can fetch. The user argument sets the account
        // the peer accepts.
        m_ftp = std::make_unique<nettest::Peer>(
            "ftp", "127.0.0.1", QStringList{"--root", m_server.qpath(), "--user", "vpdl:8217Hoft"});
        // Must come after the peer exists, because writeSettings reads m_ftp->port() and m_ftp is
        // null until then.
        writeSettings("127.0.0.1");
    }
    void writeSettings(const std::string &host)
    {
        // std::ios::trunc replaces the whole file on each call, so only the last host written
        // counts. An empty host writes "DownloadHost=", the "no download server set" case below.
        // The reload then makes the program read the new values.
        std::ofstream(m_install.layout().root / "Pricing.settings.ini", std::ios::trunc)
            << "[Settings]\nDownloadHost=" << host
            << "\nDownloadUserId=vpdl\nUploadPort=" << m_ftp->port() << "\n";
        os::Settings::reload();
    }

    // Root folder of the FTP peer; archives placed here are what the download dialog can retrieve.
    nettest::Scratch m_server;
    // Null until startDownloadServer, which every caller of writeSettings must run first.
    std::unique_ptr<nettest::Peer> m_ftp;

    // An archive of the sample catalog's version `from` published as version `as`.
    static void writeArchive(const fs::path &zipPath, const std::string &from,
                             const std::string &as)
    {
        fixtures::ScratchDir built;
        // Builds a whole sample catalog in a scratch folder with version `from` copied under the
        // name `as`. Only the copied version's tables are zipped below.
        fixtures::CatalogBuilder().withVersionCopy(from, as).build(built.path());
        int error = 0;
        // ZIP_TRUNCATE replaces any archive already at zipPath. The ASSERT_* macros in this void
        // helper return only from the helper, not from the calling test.
        zip_t *z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        const std::string suffix = as + ".ADT";
        for (const auto &e : fs::directory_iterator(built.path())) {
            const std::string name = e.path().filename().string();
            // Keeps files whose name ends in `as` + ".ADT" and is longer than that suffix. For
            // `as` "AA", "CabStylesAA.ADT" is added, while a file named exactly "AA.ADT" and the
            // tables of other versions are skipped.
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                // zip_file_add returns the new entry's index, 0 or more, on success and -1 on
                // failure.
                ASSERT_GE(
                    zip_file_add(z, name.c_str(), zip_source_file(z, e.path().c_str(), 0, 0), 0),
                    0);
            }
        }
        // libzip writes the archive to disk only at zip_close, so the file does not exist before
        // this succeeds.
        ASSERT_EQ(zip_close(z), 0);
    }

    // The activity log of the dealer at work.
    static std::string activityLog()
    {
        // Reads the whole log file named for the current user id into one string.
        std::ifstream in(
            CL->logFileName(fixtures::windowWorkstation().services().state.CurrentUserId));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Both pages are enabled only for a quote that may be changed. The tests pass false for every
    // read-only quote.
    void expectRoomsAndCabinets(bool enabled)
    {
        EXPECT_EQ(pageEnabled("Rooms"), enabled);
        EXPECT_EQ(pageEnabled("Cabinets"), enabled);
    }
};

TEST_F(PriceVersionTest, TransmittedAndFaxedQuotesAreReadOnlyWithTheirLabelsAndColours)
{
    startWorking();
    struct Case
    {
        std::string status;
        bool transmitted, faxed;
        const char *background; // of the list row, "" for the usual colours
    };
    // A status beginning "Successfully Transmitted" shows lblXMit with a green row. Plain "FAXED"
    // gives fuchsia, "FAXED" followed by a date gives green, and an empty status leaves the quote
    // editable with the usual colours.
    const Case cases[] = {
        {"Successfully Transmitted 11/30/2026 at 09:00 AM", true, false, "green"},
        {"FAXED", false, true, "fuchsia"},
        {"FAXED 11/30/2026", false, true, "green"},
        {"", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The grid row is taken as n - 1, so quote 1 is expected on row 0 and each case's new
        // quote is the last row.
        const int n = addQuote("Olsen", "AC", c.status);
        select(n);
        EXPECT_EQ(!fixtures::child<QLabel>(*MainForm->quotes(), "lblXMit")->isHidden(),
                  c.transmitted);
        EXPECT_EQ(!fixtures::child<QLabel>(*MainForm->quotes(), "lblFaxed")->isHidden(), c.faxed);
        const QVariant background =
            fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")
                ->model()
                ->index(n - 1, 0)
                .data(Qt::BackgroundRole);
        // A row with no BackgroundRole value gives an invalid QVariant. It is compared as a
        // default QColor, the same value an empty `background` string maps to.
        EXPECT_EQ(background.isValid() ? background.value<QColor>() : QColor(),
                  *c.background ? QColor(c.background) : QColor());
        // Only a quote with a status refuses changes. The message joins the fixed text and the
        // status with two carriage returns.
        if (!c.status.empty())
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "No changes allowed for the following reason:\r\r" + c.status);
        tab(pricing::PageIndex::Rooms);
        m_prompts.verify();
        // A refused quote leaves the window on Quotes, while an editable one moves to Rooms.
        EXPECT_EQ(currentPage(), c.status.empty() ? "Rooms" : "Quotes");
        expectRoomsAndCabinets(c.status.empty());
        // Back on the list so the next case's quote is added and selected from there.
        tab(pricing::PageIndex::Quotes);
    }
}

TEST_F(PriceVersionTest, AnOlderQuoteKeptOnItsPricesOpensReadOnlyOnItsOwnVersion)
{
    startWorking();
    const int current = addQuote("Olsen");
    const int older = addQuote("Berg", "AB");
    select(older);
    // No keeps the quote on its own prices. The catalog switches to AB, the quote's version,
    // instead of the current AC.
    m_prompts.expectConfirm("Would you like to Update the Current Quote to Current Prices?",
                            ui::Answer::No);
    tab(pricing::PageIndex::Rooms);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(Catalog->priceVersion(), "AB");
    expectRoomsAndCabinets(false);
    // The panel shows the quote's version in parentheses after its number: quote 2 because "Olsen"
    // was added first as quote 1.
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "ActiveQuotePanel")->text(),
              " Active Quote:  2(AB) - Berg - Kitchen remodel");
    // Asked once per visit: printing checks again without a question.
    fixtures::windowChecks().pCheckQuoteMenuItem();
    EXPECT_EQ(header("PriceVers"), "AB");

    // Another quote puts the catalog back on the current version; coming back asks again.
    select(current);
    // Selecting a quote on the current version puts the catalog back on AC and reenables the
    // pages.
    EXPECT_EQ(Catalog->priceVersion(), "AC");
    expectRoomsAndCabinets(true);
    // Returning to the older quote expects the update question again, raised here by the print
    // check.
    select(older);
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::No);
    fixtures::windowChecks().pCheckQuoteMenuItem();
}

TEST_F(PriceVersionTest, WithTheArgumentCYNoUpdateIsOfferedAndTheQuoteStaysReadOnly)
{
    m_install.build();
    // A CY catalog is built as a copy of AC in the pricing folder, and the command-line argument
    // "CY" is read into state().CYArgument.
    fixtures::CatalogBuilder().withVersionCopy("AC", "CY").build(m_install.layout().pricing());
    m_commandLine = "CY";
    start();
    doubleClickDisclaimer();
    ASSERT_EQ(state().CYArgument, "CY");
    const int n = addQuote("Olsen", "AC");
    select(n);
    // Under CY no update question is expected (none is queued), and the catalog stays on CY rather
    // than the quote's AC.
    tab(pricing::PageIndex::Rooms); // no question
    EXPECT_EQ(currentPage(), "Quotes");
    expectRoomsAndCabinets(false);
    EXPECT_EQ(Catalog->priceVersion(), "CY");
}

TEST_F(PriceVersionTest, YesOnRoomsConvertsTheQuoteAndShowsItsMessagesAfterTheLogLine)
{
    startWorking();
    const int other = addQuote("Olsen");
    const int n = addQuote("Berg", "AB");
    // A part the current catalog does not have, and a known one with a stale group and class.
    ASSERT_TRUE(Quote->Parts.isEmpty());
    Quote->Parts.append();
    Quote->Parts.field("QuoteNo").set(n);
    Quote->Parts.field("RoomId").set(1);
    Quote->Parts.field("PartId").set(1);
    // A part name the current catalog lacks, which yields the "not found" message after the
    // conversion.
    Quote->Parts.field("PartName").set("ZZ9");
    Quote->Parts.post();
    Quote->Parts.append();
    Quote->Parts.field("QuoteNo").set(n);
    Quote->Parts.field("RoomId").set(1);
    Quote->Parts.field("PartId").set(2);
    Quote->Parts.field("PartName").set("W3030");
    // A stale group 7 and class 70. After conversion the W3030 row is expected to carry group 2
    // and class 10 from the current catalog.
    Quote->Parts.field("GroupNo").set(7);
    Quote->Parts.field("ClassNo").set(70);
    Quote->Parts.post();
    select(other);
    select(n);
    // Yes converts the quote to AC. The missing part is then reported as a plain message.
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "The PartName \"ZZ9\" was not found !\r\r"
                                               "Please choose another part from the parts list.");
    tab(pricing::PageIndex::Rooms);
    m_prompts.verify();
    EXPECT_EQ(header("PriceVers"), "AC");
    EXPECT_EQ(header("EffectiveDate"), "2026-12-01");
    EXPECT_EQ(currentPage(), "Rooms");
    expectRoomsAndCabinets(true);
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "ActiveQuotePanel")->text(),
              " Active Quote:  2(AC) - Berg - Kitchen remodel");
    // The conversion writes "Quote # 2 updated to version AC" to the current user's log.
    EXPECT_NE(log(state().CurrentUserId).find("Quote # 2 updated to version AC"),
              std::string::npos);
    // The key is QuoteNo, RoomId, PartId: {n, 1, 2} finds the W3030 row posted above.
    ASSERT_TRUE(Quote->Parts.findKey({n, 1, 2}));
    EXPECT_EQ(Quote->Parts.field("GroupNo").asInt(), 2);
    EXPECT_EQ(Quote->Parts.field("ClassNo").asInt(), 10);
    // Converted, the quote prints without a further question.
    EXPECT_TRUE(fixtures::windowChecks().pCheckQuoteMenuItem());
}

TEST_F(PriceVersionTest, UpdateOnTheDownloadDialogConvertsAQuoteWhoseVersionIsMissing)
{
    startWorking();
    const int n = addQuote("Berg", "AA");
    select(n);
    // AA has no tables installed. After No the program says so and shows dlgDownloadVerFiles,
    // whose btnUpdate converts the quote to AC instead of downloading.
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
        .expectMessage(ui::MessageKind::Plain, kNotInstalled)
        .expectDialog("dlgDownloadVerFiles", [](QDialog &d) {
            clickButton(d, "btnUpdate");
            return d.result();
        });
    tab(pricing::PageIndex::Rooms);
    m_prompts.verify();
    EXPECT_EQ(header("PriceVers"), "AC");
    EXPECT_EQ(currentPage(), "Rooms");
    EXPECT_EQ(Catalog->priceVersion(), "AC");
}

TEST_F(PriceVersionTest, AFailedConversionKeepsTheQuoteAndStopsWhatWouldPriceItWrongly)
{
    startWorking();
    // Every conversion throws a db::Error, whose text is expected as an Error message after the
    // Yes.
    m_services.convertQuoteInfo = [](const std::string &,
                                     const std::string &) -> quotes::ConversionResult {
        throw db::Error("disk I/O error", "QuoteRooms");
    };
    struct Case
    {
        const char *name;
        std::string version;
        bool ownVersionOpens;
    };
    // AB's tables exist in the installation and AA's do not, which decides whether the quote can
    // still open on its own prices.
    const Case cases[] = {
        {"its own version opens: printed at its own prices", "AB", true},
        {"its own version is missing: nothing may be printed", "AA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = addQuote("Berg", c.version);
        select(n);
        m_prompts.expectConfirm("Would you like to Update", ui::Answer::Yes)
            .expectMessage(ui::MessageKind::Error, "disk I/O error");
        // When the quote's own version cannot open either, a second Error naming that version
        // follows. The print check then returns false, so nothing is priced.
        if (!c.ownVersionOpens)
            m_prompts.expectMessage(ui::MessageKind::Error, c.version);
        // The purchase order and the print menu ask before they price the quote.
        EXPECT_EQ(fixtures::windowChecks().pCheckQuoteMenuItem(), c.ownVersionOpens);
        m_prompts.verify();
        EXPECT_EQ(header("PriceVers"), c.version);
        // Failing to open AA leaves the catalog on the current AC, while the header keeps the
        // quote's version.
        EXPECT_EQ(Catalog->priceVersion(), c.ownVersionOpens ? c.version : "AC");
        expectRoomsAndCabinets(false);
        // A failed conversion writes no "updated to version" line.
        EXPECT_EQ(log(state().CurrentUserId).find("updated to version"), std::string::npos);
    }
}

TEST_F(PriceVersionTest, ASentQuoteIsNotConvertedAfterTheYes)
{
    startWorking();
    // The quote is faxed, so the Yes is refused with the status as the reason. The quote stays on
    // AB and can still be printed at its own prices.
    const int n = addQuote("Berg", "AB", "FAXED");
    select(n);
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain,
                       "No changes allowed for the following reason:\r\rFAXED");
    EXPECT_TRUE(fixtures::windowChecks().pCheckQuoteMenuItem());
    m_prompts.verify();
    EXPECT_EQ(header("PriceVers"), "AB");
    EXPECT_EQ(Catalog->priceVersion(), "AB");
    expectRoomsAndCabinets(false);
}

TEST_F(PriceVersionTest, UnderCYTheQuoteGoesOnWithTheCatalogAskedFor)
{
    m_install.build();
    fixtures::CatalogBuilder().withVersionCopy("AC", "CY").build(m_install.layout().pricing());
    m_commandLine = "CY";
    start();
    doubleClickDisclaimer();
    const int n = addQuote("Olsen", "AC");
    select(n);
    // With the CY argument the print check passes without a question, and the header keeps AC, so
    // nothing was converted.
    EXPECT_TRUE(fixtures::windowChecks().pCheckQuoteMenuItem()); // no question
    EXPECT_EQ(header("PriceVers"), "AC");
}

TEST_F(PriceVersionTest, AQuoteAnotherWorkstationEditsIsNotConvertedAfterTheYes)
{
    // NetWork set to True turns on state().NetworkMode, under which another process can hold a
    // quote's record.
    setVersionRow("NetWork", "True");
    startWorking();
    ASSERT_TRUE(state().NetworkMode);
    const int n = addQuote("Berg", "AB");
    tab(pricing::PageIndex::Quotes); // lets go of the new quote
    QProcess other;
    // A second process is given the quotes folder, a workstation address and the quote number.
    // Reading its "held" line before select guarantees the lock is in place when the update is
    // tried.
    other.start(PRICING_LOCK_HOLDER, {QString::fromStdString(m_install.layout().quotes().string()),
                                      "00-16-3E-00-00-99", QString::number(n)});
    ASSERT_TRUE(other.waitForStarted(10000));
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), "held");
    select(n);
    // The Yes is refused because the record is held elsewhere, so the header and catalog both stay
    // on AB.
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "This operation can not be performed!!!\r\r"
                                               "Record is currently being edited by another user.");
    EXPECT_TRUE(fixtures::windowChecks().pCheckQuoteMenuItem());
    m_prompts.verify();
    EXPECT_EQ(header("PriceVers"), "AB");
    EXPECT_EQ(Catalog->priceVersion(), "AB");
    // Closing the helper's input and waiting up to 10 seconds ends the second process after the
    // checks.
    other.closeWriteChannel();
    other.waitForFinished(10000);
}

TEST_F(PriceVersionTest, AMissingVersionIsDownloadedIntoOneFolderAndOpenedReadOnly)
{
    startWorking();
    const int n = addQuote("Berg", "AA");
    // AA.zip holds AC's tables renamed as AA, placed in the FTP root.
    writeArchive(m_server.path("AA.zip"), "AC", "AA");
    startDownloadServer();
    auto download = [](QDialog &d) {
        clickButton(d, "btnDownload");
        return d.result();
    };

    select(n);
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
        .expectMessage(ui::MessageKind::Plain, kNotInstalled)
        .expectDialog("dlgDownloadVerFiles", download);
    tab(pricing::PageIndex::Rooms);
    m_prompts.verify();
    // Exactly one retrieval: the archive named after the missing version.
    EXPECT_EQ(m_ftp->events("CMD RETR"), (std::vector<std::string>{"CMD RETR AA.zip"}));
    // The archive is kept in the downloads folder and its tables are unpacked into the pricing
    // folder.
    EXPECT_TRUE(fs::exists(m_install.layout().downloads() / "AA.zip"));
    EXPECT_TRUE(fs::exists(m_install.layout().pricing() / "CabStylesAA.ADT"));
    // The quote is shown on its own version, never priced with the current catalog.
    EXPECT_EQ(Catalog->priceVersion(), "AA");
    EXPECT_EQ(currentPage(), "Quotes");
    expectRoomsAndCabinets(false);
    EXPECT_EQ(header("PriceVers"), "AA");
    EXPECT_TRUE(MainForm->isVisible());
}

// The archive unpacks, but its tables are of a layout whose catalog choices lack the dealer's
// client column: the download is said to have failed and why, the technical text goes to the
// activity log, the main window, hidden while the download ran, is back, and the quote is
// opened read-only on its own version: "Add Room" can write nothing into it.
TEST_F(PriceVersionTest, ADownloadWhoseClientDefaultsFailOpensTheQuoteReadOnly)
{
    startWorking();
    const int n = addQuote("Berg", "AA");
    // AB's tables renamed as AA still unpack, unlike AC's in the previous test, but cannot be
    // used. The quote therefore stays read-only on AA.
    writeArchive(m_server.path("AA.zip"), "AB", "AA");
    startDownloadServer();
    select(n);
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
        .expectMessage(ui::MessageKind::Plain, kNotInstalled)
        .expectDialog("dlgDownloadVerFiles",
                      [](QDialog &d) {
                          clickButton(d, "btnDownload");
                          return d.result();
                      })
        .expectMessage(ui::MessageKind::Plain,
                       "Download Failed\r\rThe tables of price version AA were installed but "
                       "cannot be used by this program.");
    tab(pricing::PageIndex::Rooms);
    m_prompts.verify();
    EXPECT_TRUE(fs::exists(m_install.layout().pricing() / "CabStylesAA.ADT"));
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(currentPage(), "Quotes");
    expectRoomsAndCabinets(false);
    EXPECT_EQ(Catalog->priceVersion(), "AA");
    // The whole log is streamed on failure so the actual text can be compared.
    EXPECT_NE(activityLog().find("Price version AA not installed * Field 'CATEnabledClient' not "
                                 "found"),
              std::string::npos)
        << activityLog();

    // "Add Room", on the disabled page, writes nothing: the quote keeps its one room.
    QTest::mouseClick(MainForm->findChild<QPushButton *>("AddRoomBtn"), Qt::LeftButton);
    m_prompts.verify();
    // The quote still has the one room it had before the click.
    EXPECT_EQ(Quote->NoRooms(), 1);
    EXPECT_EQ(header("PriceVers"), "AA");
}

TEST_F(PriceVersionTest, AFailedOrRefusedDownloadLeavesTheQuoteAsItWas)
{
    startWorking();
    auto download = [](QDialog &d) {
        clickButton(d, "btnDownload");
        return d.result();
    };
    struct Case
    {
        const char *name;
        std::string version;
        std::string downloadHost;
        ui::MessageKind openKind;
        const char *openError;
        const char *failure; // the download's own message, "" none
    };
    // An empty host cannot connect, and a host without AA.zip fails the retrieval. A version of
    // "../" is rejected as an Error before any connection, so that case has no download message of
    // its own.
    const Case cases[] = {
        {"no download server set", "AA", "", ui::MessageKind::Plain, kNotInstalled,
         "Unable to Connect to FTP Server: "},
        {"the archive is not on the server", "AA", "127.0.0.1", ui::MessageKind::Plain,
         kNotInstalled, "Download failed - "},
        {"a version that cannot name a file", "../", "127.0.0.1", ui::MessageKind::Error,
         "is not valid", ""},
    };
    // Started once, before the loop, because writeSettings in each case reads the peer's port.
    startDownloadServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.downloadHost);
        const int n = addQuote("Berg", c.version);
        select(n);
        m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
            .expectMessage(c.openKind, c.openError)
            .expectDialog("dlgDownloadVerFiles", download);
        // Only the cases that reached the server or tried to connect show their own failure text
        // before "Download Failed".
        if (*c.failure)
            m_prompts.expectMessage(ui::MessageKind::Plain, c.failure);
        m_prompts.expectMessage(ui::MessageKind::Plain, "Download Failed");
        tab(pricing::PageIndex::Rooms);
        m_prompts.verify();
        // After a failed download the catalog stays on the current AC and the quote keeps its
        // version unchanged.
        EXPECT_EQ(Catalog->priceVersion(), "AC");
        EXPECT_EQ(header("PriceVers"), c.version);
        EXPECT_TRUE(MainForm->isVisible());
        tab(pricing::PageIndex::Quotes);
    }
    // No case retrieved anything, so neither the archive nor AA's tables appear in the
    // installation.
    EXPECT_EQ(m_ftp->events("CMD RETR").size(), 0u);
    EXPECT_FALSE(fs::exists(m_install.layout().pricing() / "CabStylesAA.ADT"));
    EXPECT_FALSE(fs::exists(m_install.layout().downloads() / "AA.zip"));
}

} // namespace
