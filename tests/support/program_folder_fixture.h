#pragma once
// A fresh program folder in a temporary directory for each test; the
// resolver points at it while the test runs.
#include "runtime/os/paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kw::test {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.path().toStdString() + "/home";
        std::filesystem::create_directories(home_);
        saved_ = kw::rt::programFolder();
        kw::rt::setProgramFolder(home_);
        kw::rt::clearDriveMappings();
    }
    void TearDown() override
    {
        kw::rt::clearDriveMappings();
        kw::rt::setProgramFolder(saved_);
    }

    // Native path below the program folder.
    std::string native(const std::string& rel) const { return home_ + "/" + rel; }
    // Native path beside the program folder (outside it).
    std::string outside(const std::string& rel) const { return dir_.path().toStdString() + "/" + rel; }

    // Writes a file directly, bypassing the services under test.
    static void put(const std::string& nativePath, const std::string& bytes = "x")
    {
        std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
        std::ofstream(nativePath, std::ios::binary) << bytes;
    }
    static std::string slurp(const std::string& nativePath)
    {
        std::ifstream in(nativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir dir_;
    std::string home_;
    std::string saved_;
};

} // namespace kw::test
