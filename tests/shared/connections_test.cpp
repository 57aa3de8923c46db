/*
 * Tests three shared routines against known results: switching the connection table to the local
 * edition, the database client settings after a query is released, and encrypting a table. The
 * encryption test expects the table to open only with the key made from the stored table password.
 */
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/ui/scripted_prompts.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

TEST(Connections, EditionSwitchRepointsTheBackOfficeConnectionsOnly)
{
    TDMConnections connections;
    // The table starts with 27 connections. Of these, 23 end up on the VTPricing alias, all local
    // only. QdPricing and WIPTLocal keep their own aliases.
    ASSERT_EQ(connections.connections().size(), 27u);
    connections.pSetConnectionsForLocal("VT");
    int repointed = 0;
    for (const auto &c : connections.connections()) {
        if (c.alias == "VTPricing") {
            ++repointed;
            EXPECT_TRUE(c.local && !c.remote) << c.name;
        }
    }
    EXPECT_EQ(repointed, 23);
    const auto &qd = connections.connection("QdPricingConn");
    EXPECT_EQ(qd.alias, "QdPricing");
    EXPECT_TRUE(qd.local && qd.remote);
    EXPECT_EQ(connections.connection("WIPTLocalConn").alias, "WIPTLocal");
    EXPECT_EQ(connections.connection("CustCabConn").alias, "VTPricing");
}

TEST(DbClientSettings, QueryReleaseLeavesTheCacheAt25)
{
    TDMQDCRoutines routines;
    EXPECT_EQ(routines.dbSettings().dateFormat, "MM/dd/ccyy");
    routines.pSetAdsSettingsToL();
    EXPECT_TRUE(routines.dbSettings().local);
    EXPECT_FALSE(routines.dbSettings().remote);
    db::Query closed;
    // Resetting an already empty query a second time must leave the cursor cache at 25 as well.
    routines.pResetThisQuery(closed);
    routines.pResetThisQuery(closed);
    EXPECT_EQ(routines.dbSettings().cachedCursors, 25);
    EXPECT_TRUE(closed.isEmpty());
}

TEST(EncryptTable, ReportsSuccessAndFailure)
{
    fixtures::ScratchDir dir;
    // The table is created with an empty Key. Encryption must then make it readable with the
    // password key only, which the two reads below confirm.
    const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
    db::createTable(dir.path(), {"Copy", {db::intCol("A")}, {}}, db::Key());
    TDMQDCRoutines routines;
    EXPECT_TRUE(routines.pEncryptTable(dir.path(), "Copy"));
    EXPECT_NO_THROW(db::readTableDef(dir.path(), "Copy", key));
    EXPECT_THROW(db::readTableDef(dir.path(), "Copy", db::Key()), db::Error);

    ui::ScriptedPrompts prompts;
    ui::ScopedPrompts scoped(prompts);
    // A missing table makes pEncryptTable return false and raise one error-kind prompt.
    prompts.expectMessage(ui::MessageKind::Error, "");
    EXPECT_FALSE(routines.pEncryptTable(dir.path(), "Missing"));
}
