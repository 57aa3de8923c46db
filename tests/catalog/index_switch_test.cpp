// Putting a dataset back after a scope never throws: a restore that fails closes the dataset,
// also while an error unwinds.

#include "catalog/index_switch.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

class IndexSwitchTest : public ::testing::Test
{
protected:
    IndexSwitchTest()
    {
        // "Named" has the index NAME; "Plain" has only PRIMARY.
        for (const char *name : {"Named", "Plain"}) {
            db::TableDef def{name, {db::intCol("No"), db::charCol("Name", 10)}, {}};
            def.indexes.push_back({"PRIMARY", {"No"}, true});
            if (std::string_view(name) == "Named")
                def.indexes.push_back({"NAME", {"Name"}, false});
            db::createTable(dir.path(), def, db::Key());
        }
        table.setDirectory(dir.path());
        table.setTableName("Named");
        table.open();
        table.setIndexName("NAME");
    }

    // Inside a switch to PRIMARY, the dataset is moved to a file without the index NAME, so
    // the restore to NAME fails.
    void moveToPlain()
    {
        table.close();
        table.setTableName("Plain");
        table.setIndexName("");
        table.open();
    }

    fixtures::ScratchDir dir;
    db::Table table;
};

TEST_F(IndexSwitchTest, RestoresTheIndexItFound)
{
    {
        catalog::IndexSwitch onNumber(table, "PRIMARY");
        EXPECT_EQ(table.indexName(), "PRIMARY");
    }
    EXPECT_EQ(table.indexName(), "NAME");
    EXPECT_TRUE(table.isOpen());
}

TEST_F(IndexSwitchTest, AFailedRestoreClosesTheDataset)
{
    {
        catalog::IndexSwitch onNumber(table, "PRIMARY");
        moveToPlain();
    }
    EXPECT_FALSE(table.isOpen());
}

TEST_F(IndexSwitchTest, AFailedRestoreWhileAnErrorUnwindsLetsTheErrorThrough)
{
    EXPECT_THROW(
        {
            catalog::IndexSwitch onNumber(table, "PRIMARY");
            moveToPlain();
            throw db::StateError("the scope fails", "Plain");
        },
        db::StateError);
    EXPECT_FALSE(table.isOpen());
}

} // namespace
