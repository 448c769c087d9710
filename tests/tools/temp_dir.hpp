/*
 * Makes an empty folder named after the running test and the process, lets the test write files
 * into it, and deletes it when the object goes. It must be created while a test is running, as a
 * local or a fixture member, because the name comes from the current test's info.
 */
#pragma once
// A scratch folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tools_test {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("ovra_tools_") + info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(::getpid());
        // Parameterised tests have slashes in their names, which would otherwise make nested
        // folders.
        for (auto& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code form does not throw on a file system error, which inside a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& relative, const std::string& text) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    std::filesystem::path path_;
};

} // namespace tools_test
