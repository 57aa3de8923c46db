#pragma once

// A demo installation with the built Ostrelle in its program folder, run as a process the way
// an installer runs it: no display, the installation's own key store.

#include "platform/db/files.h"
#include "platform/db/table.h"
#include "platform/os/keystore.h"
#include "platform/ui/scripted_prompts.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/storelock.h"
#include "tests/fixtures/demo_install.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace updater_test {

namespace fs = std::filesystem;

struct RunResult
{
    int exitCode = -1;
    std::string errors; // standard error
};

class OstrelleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_install.build();
        install(binaryDir() / "updater" / "Ostrelle", "Ostrelle");
    }

    static fs::path binaryDir() { return std::getenv("QDC_BINARY_DIR"); }
    fs::path root() const { return m_install.layout().root; }
    fs::path quotes() const { return m_install.layout().quotes(); }
    fs::path templates() const { return quotes() / "FloppyFiles"; }

    RunResult run(const std::vector<std::string> &args)
    {
        QProcess process;
        start(process, "Ostrelle", args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardError().toStdString()};
    }

    // Starts `program` of the program folder as an installer does: no display, the
    // installation's own key store, and `extra` in its environment.
    void start(QProcess &process, const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::pair<QString, QString>> &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_CONFIG_HOME",
                   QString::fromStdString((m_install.root() / "config").string()));
        for (const auto &[name, value] : extra)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        QStringList list;
        for (const std::string &a : args)
            list << QString::fromStdString(a);
        process.start(QString::fromStdString((root() / program).string()), list);
    }

    // Puts a built program into the program folder, where it finds "Ads.ini".
    void install(const fs::path &built, const std::string &as)
    {
        std::error_code linkFailed;
        fs::create_hard_link(built, root() / as, linkFailed);
        if (linkFailed)
            fs::copy_file(built, root() / as);
    }

    // A new installation: the quote folder holds the templates alone.
    void makeFresh()
    {
        for (const fs::directory_entry &entry : fs::directory_iterator(quotes()))
            if (entry.is_regular_file())
                fs::remove(entry.path());
    }

    void writeSettings(const std::string &lines)
    {
        std::ofstream(root() / "Pricing.settings.ini") << "[Settings]\n" << lines;
    }

    // Every file under the quote folder with its bytes; the store's lock file holds no data
    // and stays once a program has locked the store.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(quotes()))
            if (e.is_regular_file() && e.path().filename() != quotes::kStoreLockFile)
                files[fs::relative(e.path(), quotes()).string()] = bytes(e.path());
        return files;
    }

    static std::string bytes(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Whether the file is a plain database (its header readable without a key).
    static bool isPlain(const fs::path &file)
    {
        return bytes(file).compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
    }

    static void openStoreTable(db::Table &table, const fs::path &dir, const char *name,
                               const char *index = "")
    {
        table.setDirectory(dir);
        table.setTableName(name);
        table.setIndexName(index);
        quotes::openQuoteTable(table, quotes::quoteTable(name));
    }

    // The version rows of the store, category -> value.
    std::map<std::string, std::string> versionRows() const
    {
        db::Table versions;
        openStoreTable(versions, quotes(), "VersionInfo");
        std::map<std::string, std::string> rows;
        for (versions.first(); !versions.eof(); versions.next())
            rows[versions.field("VersionCategory").asString()] =
                versions.field("VersionInfo").asString();
        return rows;
    }

    // The tables of Pricing's store that the templates lack, as the installation supplies them.
    void supplyPricingTables()
    {
        for (const char *table : {"CabStyleForecast", "AcrossAllStyles"})
            if (!db::tableExists(quotes(), table))
                quotes::createQuoteTable(quotes(), quotes::quoteTable(table));
    }

    // Whether Pricing's quote store opens the tables the run left, once the installation
    // supplies the tables the templates lack. Without `refusal` no message may be shown; with
    // it, the one error box shown must contain it.
    bool pricingOpensTheStore(const std::string &refusal = {})
    {
        supplyPricingTables();
        ui::ScriptedPrompts prompts;
        prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
        if (!refusal.empty())
            prompts.expectMessage(ui::MessageKind::Error, refusal);
        ui::ScopedPrompts scoped(prompts);
        TQuote quote;
        quote.pSetAllTableAlias(quotes().string());
        const bool opened = quote.OpenAllTables();
        quote.CloseAllTables();
        return opened;
    }

    fixtures::DemoInstall m_install;
};

} // namespace updater_test
