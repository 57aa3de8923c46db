#pragma once

// What one workstation does in the two-process tests, shared by db_process_test and its second
// process (db_process_worker): the QuoteHeaders table of a shared directory, quote 1 first.

#include "platform/db/table.h"

#include <filesystem>
#include <string>

namespace dbtest {

inline void openHeaders(db::Table &t, const std::filesystem::path &dir, const db::Key &key)
{
    t.setDirectory(dir);
    t.setTableName("QuoteHeaders");
    t.setKey(key);
    t.setIndexName("PRIMARY");
    t.open();
}

// Claims quote 1 for a network adapter address and appends quote 2.
inline void claimAndAppend(const std::filesystem::path &dir, const db::Key &key)
{
    db::Table t;
    openHeaders(t, dir, key);
    t.findKey({1});
    t.edit();
    t.field("CurrentEditor").set("00-11-22-33-44-55");
    t.post();
    t.append();
    t.field("QuoteNo").set(2);
    t.post();
}

// Claims quote 1 for `who` and increments its counter, `posts` times.
inline void claimAndCount(const std::filesystem::path &dir, const db::Key &key,
                          const std::string &who, int posts)
{
    db::Table t;
    openHeaders(t, dir, key);
    for (int i = 0; i < posts; ++i) {
        t.findKey({1});
        t.edit();
        t.field("CurrentEditor").set(who);
        t.field("Counter").set(t.field("Counter").asInt() + 1);
        t.post();
    }
}

} // namespace dbtest
