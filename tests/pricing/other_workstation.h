#pragma once

// A second workstation on the test's store: the lock holder (a real second process, its path in
// PRICING_LOCK_HOLDER) takes one quote's record lock and keeps it until this object goes, or
// makes a new quote.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

namespace pricing_test {

class OtherWorkstation
{
public:
    OtherWorkstation() = default;
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;
    ~OtherWorkstation()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            m_process.waitForFinished(10000);
        }
    }

    // Takes the lock of quote n of the store in `quotes`.
    void hold(const std::filesystem::path &quotes, int n) { ASSERT_EQ(tryHold(quotes, n), "held"); }

    // Asks for the lock of quote n: "held" when it is now this workstation's, "busy" when
    // another holds it. The answer is kept until this object goes.
    std::string tryHold(const std::filesystem::path &quotes, int n)
    {
        m_process.start(PRICING_LOCK_HOLDER, {QString::fromStdString(quotes.string()),
                                              "00-16-3E-00-00-99", QString::number(n)});
        if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(10000))
            return "no answer";
        return m_process.readLine().trimmed().toStdString();
    }

    // Makes a new quote in the store in `quotes`, as its dealer's New Quote does; its number.
    int createQuote(const std::filesystem::path &quotes)
    {
        QProcess maker;
        maker.start(PRICING_LOCK_HOLDER,
                    {QString::fromStdString(quotes.string()), "00-16-3E-00-00-99", "new"});
        if (!maker.waitForFinished(30000) || maker.exitCode() != 0)
            return 0;
        const QString answer = QString::fromUtf8(maker.readAllStandardOutput()).trimmed();
        return answer.startsWith("created ") ? answer.mid(8).toInt() : 0;
    }

private:
    QProcess m_process;
};

} // namespace pricing_test
