#pragma once

// A demo installation with the built Ostrelle in its program folder, run as a process the way
// an installer runs it: no display, the installation's own key store.

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "platform/db/table.h"
#include "platform/os/keystore.h"
#include "platform/os/settings.h"
#include "platform/ui/scripted_prompts.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/storelock.h"
#include "quotes/transferset.h"
#include "quotes/userpassword.h"
#include "tests/fixtures/demo_install.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace updater_test {

namespace fs = std::filesystem;

// One row as the comparisons show it: column -> value with its stored type ("i:7",
// "d:2.5", "t:OAK", "NULL").
using Row = std::map<std::string, std::string>;
// The rows of a table, sorted.
using Rows = std::vector<Row>;

inline std::string show(const db::Value &v)
{
    if (v.isNull())
        return "NULL";
    if (v.isInt())
        return "i:" + v.asString();
    if (v.isDouble())
        return "d:" + v.asString();
    if (v.isBlob())
        return "b:" + std::get<db::Blob>(v.storage()).bytes;
    return "t:" + v.asString();
}

inline db::Key storeKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// Every row of the table file `stem` in `dir`, every column. A UserInfo password that is the
// stored form of its user's id shows as "<hash of id>", so salted hashes of one password
// compare equal.
inline Rows tableRows(const fs::path &dir, const std::string &stem)
{
    db::Query q = db::Database(dir, storeKey()).query("SELECT * FROM " + db::quoteName(stem));
    Rows rows;
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row[q.columns()[i].name] = show(q.field(i));
        const auto password = row.find("Password");
        if (password != row.end() && row.contains("SalesmanId") &&
            quotes::userPasswordMatches(q.field("SalesmanId").asString(),
                                        q.field("Password").asString()))
            password->second = "<hash of id>";
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The ten tables of the store in `dir`, by name; a table the folder lacks has no rows.
inline std::map<std::string, Rows> storeValues(const fs::path &dir)
{
    std::map<std::string, Rows> tables;
    for (std::string_view table : quotes::upgradeSetTables())
        tables[std::string(table)] =
            db::tableExists(dir, table) ? tableRows(dir, std::string(table)) : Rows{};
    return tables;
}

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

    // Every table under the quote folder (backup sets and replaced tables too) with its rows,
    // by path; other files with their bytes. A time-stamped folder ("Set-20261216-063012") is
    // named by its rank among the folders of its kind ("Set-1"), so what two runs that did the
    // same work leave compares equal.
    std::map<std::string, Rows> folderValues() const
    {
        static const std::regex stamped("([A-Za-z]+)-[0-9]{8}-[0-9]{6}(-[0-9]+)?");
        std::map<std::string, std::set<std::string>> stamps; // kind -> folder names
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(quotes())) {
            std::smatch m;
            const std::string name = e.path().filename().string();
            if (e.is_directory() && std::regex_match(name, m, stamped))
                stamps[m[1]].insert(name);
        }
        std::map<std::string, Rows> files;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(quotes())) {
            if (!e.is_regular_file() || e.path().filename() == quotes::kStoreLockFile)
                continue;
            const std::string name = ranked(fs::relative(e.path(), quotes()).string(), stamps);
            const bool table = e.path().extension() == ".ADT" &&
                               e.path().filename().string().find("Complete") == std::string::npos;
            files[name] = table ? tableRows(e.path().parent_path(), e.path().stem().string())
                                : Rows{{{"bytes", bytes(e.path())}}};
        }
        return files;
    }

    // `path` with each time-stamped folder of `stamps` named by its rank in its kind.
    static std::string ranked(std::string path,
                              const std::map<std::string, std::set<std::string>> &stamps)
    {
        for (const auto &[kind, names] : stamps) {
            int n = 0;
            for (const std::string &name : names) {
                ++n;
                if (const auto at = path.find(name + "/"); at != std::string::npos)
                    path.replace(at, name.size(), kind + "-" + std::to_string(n));
            }
        }
        return path;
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

    // The user's key store, name -> value.
    static std::map<std::string, std::string> registryValues()
    {
        const os::UserKeyStore key;
        std::map<std::string, std::string> values;
        for (const std::string &name : key.valueNames())
            values[name] = key.readString(name).value_or("");
        return values;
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
