#pragma once

// A catalog on a variant of the sample catalog in a temporary folder, with the prompts
// answered from a script (an unexpected box fails the test).

#include "catalog/catalog.h"
#include "platform/ui/scripted_prompts.h"
#include "tests/fixtures/catalog_fixture.h"

#include <gtest/gtest.h>

#include <memory>

class CatalogTest : public ::testing::Test
{
protected:
    CatalogTest()
    {
        prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
    }

    // Builds the variant and points a new catalog at it.
    TCatalog &make(const fixtures::CatalogBuilder &builder = {})
    {
        catalog.reset();
        builder.build(dir.path());
        catalog = std::make_unique<TCatalog>();
        catalog->pSetCatalogDirectory(dir.path());
        return *catalog;
    }
    // A new catalog opened at `version` (expected to succeed).
    TCatalog &open(const std::string &version, const fixtures::CatalogBuilder &builder = {})
    {
        make(builder);
        EXPECT_TRUE(catalog->OpenAllTables(version, true));
        return *catalog;
    }
    db::Table &ds(CatalogDs id) { return catalog->dataset(id); }

    fixtures::ScratchDir dir;
    ui::ScriptedPrompts prompts;
    ui::ScopedPrompts scoped{prompts};
    std::unique_ptr<TCatalog> catalog;
};
