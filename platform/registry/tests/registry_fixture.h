/*
 * Gives each test an empty registry folder and lets it read or plant store files there without
 * going through the registry calls. SetUp makes the folder and sets the variable before the test
 * body; TearDown unsets it and deletes the folder, so the helpers work only in between.
 */
#pragma once
// A private registry folder for one test: KORVEL_REGISTRY_DIR points at a new temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class RegistryDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-reg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        setenv("KORVEL_REGISTRY_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KORVEL_REGISTRY_DIR");
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& file) const { return dir_ + "/" + file; }

    std::string read_file(const std::string& file) const {
        std::ifstream in(path(file), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void write_file(const std::string& file, const std::string& text) const {
        std::ofstream(path(file), std::ios::binary) << text;
    }

    std::string dir_;
};
