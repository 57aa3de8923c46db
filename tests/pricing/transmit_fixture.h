#pragma once

// "Send Current Quote as PO" against real pyftpdlib servers on 127.0.0.1, .2 and .3 (one port
// for all three), some of them with faults: the program on a quote with one wall cabinet, the
// dealer's clicks and answers, and what the servers, the store and the memo hold afterwards.

#include "cabinets_fixture.h"
#include "review_dialogs.h"

#include "platform/db/table.h"
#include "platform/os/settings.h"
#include "pricing/transmit/email_status_dialog.h"
#include "pricing/transmit/transmission.h"
#include "tests/net/peer.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pricing_test {

namespace fs = std::filesystem;

constexpr auto kPlain = ui::MessageKind::Plain;

// The upload passwords tried in order when the settings file names none.
const char *const kPassword1 = "wmtra";
const char *const kPassword2 = "KwrT4Nhe";
const char *const kPassword3 = "k52m8tup";
const char *const kPassword4 = "Gy3h7wes";

// One intake server per loopback address, all on the port of the first.
struct Intake
{
    QString host;
    QString user;
    QString password;
    QStringList faults = {};
};

class TransmitTest : public CabinetsPageTest
{
protected:
    // Starts the servers (`intakes[i]` on 127.0.0.(i+1)), then the program on a quote with one
    // wall cabinet whose dealer record names the three hosts. `portId` is its EMailSMTPPortId:
    // "passive" gives 999 (the upload port, set to the servers', in passive mode), "port" the
    // servers' port (active mode), anything else itself.
    void prepare(const std::vector<Intake> &intakes, const std::string &portId = "passive",
                 const std::string &settings = "")
    {
        for (const Intake &intake : intakes) {
            m_roots.push_back(std::make_unique<nettest::Scratch>());
            QStringList arguments{"--root", m_roots.back()->qpath(), "--user",
                                  intake.user + ":" + intake.password};
            if (!m_servers.empty())
                arguments << "--port" << QString::number(m_servers.front()->port());
            m_servers.push_back(
                std::make_unique<nettest::Peer>("ftp", intake.host, arguments + intake.faults));
            m_servers.back()->port();
        }
        // The case's settings first: the first of two equal keys holds.
        onCabinetsPage([&] {
            std::ofstream(m_install.layout().root / "Pricing.settings.ini")
                << "[Settings]\n"
                << settings << "UploadConfirmPause=0\nUploadPort=" << port() << "\n";
            os::Settings::reload();
        });
        // The user id a logon gives, which names the transmit set.
        state().CurrentUserId = "KX73PA";
        Quote->pSetGlobalDealerID("KX73PA");
        addSendableCabinet();
        db::Table &d = Quote->Dealer;
        d.edit();
        d.field("CustomerNo").set(1207);
        d.field("EMailHostName").set("127.0.0.1");
        d.field("EMailUserId").set("dealer1");
        d.field("EMailHostNameSec").set("127.0.0.2");
        d.field("EMailUserIdSec").set("dealer2");
        d.field("EMailHostNameThird").set("127.0.0.3");
        d.field("EMailUserIdThird").set("dealer3");
        d.field("EMailSMTPPortId")
            .set(portId == "passive" ? "999"
                 : portId == "port"  ? std::to_string(port())
                                     : portId);
        d.field("EMailReplyTo").set("orders@dealer.example");
        d.field("PassWord").set("pw$77");
        d.post();
        m_services.printQuoteReport = [this](int style, bool) {
            m_reportStyles.push_back(style);
            return m_reportWorks;
        };
        m_services.reviewPurchaseOrder = [this] {
            ++m_reviews;
            return true;
        };
        m_services.showEMailStatus = [this] { return m_showStatus; };
        m_quoteNo = Quote->fGetQuoteNo();
        m_checksBefore = versionChecks();
    }

    int port() { return m_servers.front()->port(); }

    // The real purchase-order review and pass in place of the recorded ones; the dealer then
    // types the PO number into the review, clicks OK, and answers the disclaimer with Yes.
    void useRealPass()
    {
        const pricing::MainServices real;
        m_services.printQuoteReport = real.printQuoteReport;
        m_services.reviewPurchaseOrder = real.reviewPurchaseOrder;
    }
    void expectReviewAndDisclaimer()
    {
        pricing_test::expectPoReview(m_prompts, pricing_test::Review::Ok, "PO-4471");
        m_prompts.expectConfirm("Transmitted Purchase Order Disclaimer", ui::Answer::Yes);
    }

    // The update checks run so far, by their log lines (no web server is set, so each check
    // logs that it reached none).
    int versionChecks() { return logCount(state().CurrentUserId, "HTTP Failed Getting"); }
    // The checks a send ran after it succeeded.
    int checksAfterSend() { return versionChecks() - m_checksBefore; }

    ~TransmitTest() override { os::Settings::reload(); }

    // The dealer opens the Transmit menu and clicks "Send Current Quote as PO", answers the
    // disclaimer (Yes when `confirmed`) and then sees the message `outcome`.
    void send(const char *outcome, bool confirmed = true)
    {
        m_prompts.expectConfirm("Transmitted Purchase Order Disclaimer",
                                confirmed ? ui::Answer::Yes : ui::Answer::No);
        m_prompts.expectMessage(kPlain, outcome);
        clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    }

    // The transmit set as the program wrote it: the quote's tables, then its list.
    std::vector<std::string> expectedSet() const
    {
        const std::string prefix = "1207$" + std::to_string(m_quoteNo) + "%KX73PA#";
        return {prefix + "QuoteHeaders.ADT", prefix + "QuoteRooms.ADT", prefix + "QuoteParts.ADT",
                prefix + "FTPList.ADT"};
    }

    std::vector<std::string> stored(int server) const { return m_roots[server]->names(); }
    std::vector<std::string> transmitFolder() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_install.layout().email()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string memo() const { return dlgEmailStatus->text(); }
    long count(const std::string &text, const std::string &part) const
    {
        long n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    std::size_t events(int server, const std::string &prefix)
    {
        return m_servers[server]->events(prefix).size();
    }
    // The STOR commands a server received, in order.
    std::vector<std::string> stors(int server)
    {
        std::vector<std::string> names;
        for (const std::string &e : m_servers[server]->events("CMD STOR "))
            names.push_back(e.substr(9));
        return names;
    }
    std::string status() { return header("EmailStatus"); }

    std::vector<std::unique_ptr<nettest::Scratch>> m_roots;
    std::vector<std::unique_ptr<nettest::Peer>> m_servers;
    std::vector<int> m_reportStyles;
    bool m_reportWorks = true;
    int m_reviews = 0;
    bool m_showStatus = true;
    int m_checksBefore = 0;
    int m_quoteNo = 0;
};

inline std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
// The files a server received, in order, as the letters of the set: H (QuoteHeaders), R
// (QuoteRooms), P (QuoteParts), L (the list).
inline std::string letters(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names) {
        const std::string table = name.substr(name.find('#') + 1);
        out += table == "QuoteHeaders.ADT" ? 'H'
               : table == "QuoteRooms.ADT" ? 'R'
               : table == "QuoteParts.ADT" ? 'P'
               : table == "FTPList.ADT"    ? 'L'
                                           : '?';
    }
    return out;
}

} // namespace pricing_test
