#pragma once

// A fresh folder under the system's temporary folder for one test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

class TempFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Short: a local socket's path must stay under about 100 characters.
        m_dir = std::filesystem::temp_directory_path() /
                ("os_" + std::to_string(std::random_device()()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};
