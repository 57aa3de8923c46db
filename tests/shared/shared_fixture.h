#pragma once

// An installation for the shared modules' tests: program and system folders of their own with
// an "Ads.ini" whose aliases name folders of the scratch folder, the connections switched to
// the default edition, the shared routines and the program log as the programs create them,
// the eight log tables in the pricing folder, a clock and a user the test sets, and a scripted
// prompt service that fails the test on any prompt it did not expect.

#include "platform/db/files.h"
#include "platform/db/table.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/ui/scripted_prompts.h"
#include "shared/connections.h"
#include "shared/logtables.h"
#include "shared/proglog.h"
#include "shared/qdcroutines.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sharedtest {

namespace fs = std::filesystem;

// The seam with a clock and a user name of the test's choosing.
class TestEnv : public os::Env
{
public:
    double clock = text::encodeDateTime({2026, 3, 9}, {14, 5, 7, 250});
    std::string user = "clerk";
    std::chrono::system_clock::time_point now() override
    {
        // The local day-count clock back to a time point: the local offset is taken away so
        // that nowLocal() gives `clock` again.
        using namespace std::chrono;
        const auto days = text::decodeDate(clock);
        const auto t = text::decodeTime(clock);
        std::tm local{};
        local.tm_year = days.year - 1900;
        local.tm_mon = days.month - 1;
        local.tm_mday = days.day;
        local.tm_hour = t.hour;
        local.tm_min = t.minute;
        local.tm_sec = t.second;
        local.tm_isdst = -1;
        return system_clock::from_time_t(std::mktime(&local)) + milliseconds(t.millisecond);
    }
    std::string userName() override { return user; }

    // Print queues of the test's choosing and the user's options file in the scratch folder.
    std::vector<os::PrinterQueue> queues;
    fs::path printerOptions;
    std::vector<os::PrinterQueue> printerQueues() override { return queues; }
    fs::path userPrinterOptionsFile() override { return printerOptions; }

    // A fault at the `failAt`th copy or rename from now on (0: none), as a full disk or a
    // refused rename would raise it.
    int failAt = 0;
    bool fired = false;
    void copyFile(const fs::path &from, const fs::path &to) override
    {
        step(to);
        os::Env::copyFile(from, to);
    }
    void renameFile(const fs::path &from, const fs::path &to) override
    {
        step(to);
        os::Env::renameFile(from, to);
    }

    // A file of this name cannot be removed (as one held open elsewhere).
    std::string undeletable;
    bool removeFile(const fs::path &path) override
    {
        return path.filename() == undeletable ? false : os::Env::removeFile(path);
    }

private:
    void step(const fs::path &file)
    {
        if (failAt > 0 && --failAt == 0) {
            fired = true;
            throw os::OsError("injected failure at " + file.string(), file);
        }
    }
};

// Runs `change` with a fault at the 1st, 2nd, 3rd ... copy or rename until a run completes
// without one; `reset` restores the starting files before each run and `check(faulted)`
// asserts after it that nothing was lost. Returns the number of runs.
inline int runWithFaults(TestEnv &env, const std::function<void()> &reset,
                         const std::function<void()> &change,
                         const std::function<void(bool faulted)> &check)
{
    for (int step = 1;; ++step) {
        reset();
        env.failAt = step;
        env.fired = false;
        bool raised = false;
        try {
            change();
        } catch (const os::OsError &) {
            raised = true;
        }
        env.failAt = 0;
        EXPECT_EQ(raised, env.fired) << "step " << step;
        check(env.fired);
        if (!env.fired)
            return step;
    }
}

class SharedTest : public ::testing::Test
{
protected:
    SharedTest() : m_scopedEnv(env), m_scopedPrompts(prompts)
    {
        prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
        for (const fs::path &dir : {program(), system(), pricing(), temp(), root() / "home"})
            fs::create_directories(dir);
        env.setFolder(os::Folder::Program, program());
        env.setFolder(os::Folder::System, system());
        env.setFolder(os::Folder::Temp, temp());
        env.setFolder(os::Folder::UserConfig, root() / "config");
        env.printerOptions = root() / "home" / ".cups" / "lpoptions";
        os::Settings::reload();
        writeAdsIni(program() / "Ads.ini");
        DMConnections = new TDMConnections;
        DMQDCRoutines = new TDMQDCRoutines;
        DMProgLog = new TDMProgLog;
        DMConnections->pSetConnectionsForLocal("Qd");
        proglog::createLogTables(pricing(), key());
    }
    ~SharedTest() override
    {
        delete DMProgLog;
        delete DMQDCRoutines;
        delete DMConnections;
        DMProgLog = nullptr;
        DMQDCRoutines = nullptr;
        DMConnections = nullptr;
        env.setWorkingDirectory(fs::temp_directory_path());
        os::Settings::reload();
    }

    const fs::path &root() const { return m_dir.path(); }
    fs::path program() const { return root() / "program"; }
    fs::path system() const { return root() / "system"; }
    fs::path pricing() const { return root() / "pricing"; }
    fs::path temp() const { return root() / "temp"; }
    static db::Key key() { return db::Key::fromPassword(os::Settings::get(os::kTablePassword)); }

    // Extra "Databases" entries beyond QdPricing (alias, folder).
    std::vector<std::pair<std::string, fs::path>> aliases;
    void writeAdsIni(const fs::path &file) const
    {
        std::ofstream out(file);
        out << "[Databases]\nQdPricing=" << pricing().string() << ";N\n";
        for (const auto &[alias, dir] : aliases)
            out << alias << "=" << dir.string() << ";N\n";
    }
    // Writes the settings file of the program folder and reads it anew.
    void writeSettings(const std::string &lines) const
    {
        std::ofstream(program() / std::string(os::Settings::kFileName)) << "[Settings]\n" << lines;
        os::Settings::reload();
    }
    static void put(const fs::path &file, const std::string &content)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string read(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every file of a folder (not its subfolders) by name, with its bytes.
    static std::map<std::string, std::string> snapshot(const fs::path &dir)
    {
        std::map<std::string, std::string> files;
        for (const auto &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = read(entry.path());
        return files;
    }

    // The rows of a log table as "Type|Description" in their stored order.
    std::vector<std::string> logRows(const std::string &table) const
    {
        db::Table t;
        t.setDirectory(pricing());
        t.setTableName(table);
        t.setKey(key());
        t.open();
        std::vector<std::string> rows;
        for (t.first(); !t.eof(); t.next())
            rows.push_back(t.field("Type").asString() + "|" + t.field("Description").asString());
        return rows;
    }

    fixtures::ScratchDir m_dir;
    TestEnv env;
    os::ScopedEnv m_scopedEnv;
    ui::ScriptedPrompts prompts;
    ui::ScopedPrompts m_scopedPrompts;
};

} // namespace sharedtest
