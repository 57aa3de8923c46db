#pragma once

// Shared set-up of the table-layer tests: a fresh directory per test, the two key
// configurations (plain and encrypted) and a sample parts table.

#include "platform/db/files.h"
#include "platform/db/key.h"
#include "platform/db/schema.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace dbtest {

inline std::filesystem::path freshDirectory()
{
    static std::mt19937_64 rng{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() /
               ("qdc-db-" + std::to_string(rng() % 100000000000ULL));
    std::filesystem::create_directories(dir);
    return dir;
}

// Sets the process-wide busy timeout for one scope and puts the previous one back after it,
// also when the test fails halfway.
class BusyTimeout
{
public:
    explicit BusyTimeout(std::chrono::milliseconds timeout) : m_previous(db::busyTimeout())
    {
        db::setBusyTimeout(timeout);
    }
    ~BusyTimeout() { db::setBusyTimeout(m_previous); }
    BusyTimeout(const BusyTimeout &) = delete;
    BusyTimeout &operator=(const BusyTimeout &) = delete;

private:
    std::chrono::milliseconds m_previous;
};

// QuoteParts-like: a three-column primary key, a unique and a plain secondary index, and a
// column of every type.
inline db::TableDef partsDef(std::string name = "QuoteParts")
{
    return db::TableDef{std::move(name),
                        {db::intCol("QuoteNo"), db::shortIntCol("RoomId"), db::intCol("PartId"),
                         db::charCol("PartName", 10), db::moneyCol("Price"), db::doubleCol("Width"),
                         db::logicalCol("Default"), db::dateCol("Added"), db::timeStampCol("Stamp"),
                         db::memoCol("Notes"), db::blobCol("Photo"), db::charCol("COE-U", 4)},
                        {db::IndexDef{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, true},
                         db::IndexDef{"PartNameIndex", {"PartName"}, false},
                         db::IndexDef{"Stamp", {"Stamp"}, true}}};
}

// A fixture with a fresh directory, run once plain and once encrypted.
class TableFiles : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        dir = freshDirectory();
        key = GetParam() ? db::Key::fromPassword("qimt") : db::Key();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The key a table has after reKey().
    db::Key otherKey() const { return GetParam() ? db::Key() : db::Key::fromPassword("qimt"); }
    // Turns table `name` to otherKey(): decrypts it when encrypted, else encrypts it.
    void reKey(const std::string &name)
    {
        if (GetParam())
            db::decryptTable(dir, name, key);
        else
            db::encryptTable(dir, name, otherKey());
    }

    std::filesystem::path dir;
    db::Key key;
};

inline std::string configName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "Encrypted" : "Plain";
}

} // namespace dbtest

namespace db {
// Readable failure messages for schema comparisons.
inline void PrintTo(const TableDef &def, std::ostream *os)
{
    *os << def.name << " (";
    for (const Column &c : def.columns)
        *os << c.name << " " << declaredType(c) << ", ";
    *os << ")";
    for (const IndexDef &i : def.indexes) {
        *os << " " << i.name << (i.unique ? " unique" : "") << " [";
        for (const std::string &c : i.columns)
            *os << c << " ";
        *os << "]";
    }
}
} // namespace db
