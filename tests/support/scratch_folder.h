#pragma once
// A folder of the running test's own, under the system's temporary folder: CTest runs tests side by
// side, so no two tests may share a file. It is emptied on the first call of each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace sim::test {

inline std::filesystem::path ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One tree per build folder, so that test runs of two checkouts at the same time never share files.
    static const std::string tree = "hmisim-tests-" + std::to_string(std::hash<std::string>{}(HMI_BINARY_DIR));
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / tree / info->test_suite_name() / info->name();
    static std::filesystem::path madeLast;
    if (folder != madeLast) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        madeLast = folder;
    }
    return folder;
}

}  // namespace sim::test
