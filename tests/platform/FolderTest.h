// Fixture of the file and INI tests: a scratch folder per test, and no
// simulated failure left behind for the next test.
#pragma once

#include "platform/core/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

class FolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::SimulateSaveFailures(0);
        platform::SimulateSyncFailures(0);
        platform::SimulateNamingFailures(0);
        platform::SimulateProcessStart(std::nullopt);
        platform::PauseBeforePutInPlace(nullptr);
        platform::SimulatePutInPlaceWait(std::chrono::milliseconds(0));
        platform::SimulateFolderLockFailures(0);
    }
    std::string Path(const std::string& name) const { return folder_.File(name); }
    void Put(const std::string& name, const std::string& bytes) const { testsupport::WriteBytes(Path(name), bytes); }
    std::string Get(const std::string& name) const { return platform::ReadFileBytes(Path(name)).value_or("<missing>"); }

    testsupport::TempFolder folder_{"moxtn_platform_"};
    const std::string dir_ = folder_.path();
};
