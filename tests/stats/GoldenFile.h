// Golden report files: bytes compared with tests/data/<name>.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Compares bytes with tests/data/<name>; with MOXTN_UPDATE_GOLDEN set the
// file is written instead.
inline void ExpectGoldenFile(const std::string& bytes, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string path = std::string(MOXTN_TESTDATA_DIR) + "/" + name;
    if (std::getenv("MOXTN_UPDATE_GOLDEN")) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    ASSERT_TRUE(fs::exists(path)) << "missing golden file " << path;
    std::ifstream in(path, std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, golden) << "report differs from " << path;
}
