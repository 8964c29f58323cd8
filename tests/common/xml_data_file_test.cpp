// The one save of an XML data file: the text built in memory, saved over the
// file as read, every failure said by its reason alone, the old file kept.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/XmlDataFile.h"
#include "common/XmlWriter.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kOld = "<list>old</list>\r\n";
constexpr const char* kNew = "<list>new</list>\r\n";

bool BuildNew(XmlTextBuffer& buffer) {
    XmlWriteRaw(buffer.file(), kNew);
    return true;
}

TEST(XmlDataFileTest, SavesTheBuiltTextOverTheFileAsRead) {
    testsupport::TempFolder folder("moxtn-xml-data-");
    const std::string path = folder.File("NSU.xtr");
    testsupport::WriteBytes(path, kOld);
    platform::FileAsRead read = platform::FileSeenAt(path);
    std::string error = "untouched";
    bool changed = true;
    ASSERT_TRUE(SaveXmlDataFile(path, BuildNew, read, &error, &changed));
    EXPECT_EQ(testsupport::ReadBytes(path), kNew);
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, "untouched");
    // read describes the file saved: the next save goes over it.
    EXPECT_TRUE(platform::StillAsRead(read, path));
    EXPECT_EQ(testsupport::Listing(folder.path()), "NSU.xtr;");
}

// Whatever failed, the reason alone comes back (the caller's message names
// the file), the old file stays and no temporary file is left.
TEST(XmlDataFileTest, EveryFailureSaysItsReasonAloneAndKeepsTheOldFile) {
    testsupport::TempFolder folder("moxtn-xml-data-");
    const std::string path = folder.File("NSU.xtr");
    const std::string otherProgram = "<list>saved by another program meanwhile</list>\r\n";
    const struct {
        const char* name;
        std::string path;
        bool built;
        bool changedMeanwhile;
        std::string reason;
        bool changed;
    } cases[] = {
        {"no file name", "", true, false, "no file name", false},
        {"a text that could not be built", path, false, false, platform::SaveErrorText(ENOMEM), false},
        {"a missing folder", folder.File("missing/NSU.xtr"), true, false, "folder does not exist", false},
        {"a file changed since it was read", path, true, true, platform::ChangedSinceReadText("NSU.xtr"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteBytes(path, kOld);
        platform::FileAsRead read = platform::FileSeenAt(c.path);
        if (c.changedMeanwhile) testsupport::WriteBytes(path, otherProgram);
        std::string error;
        bool changed = !c.changed;
        EXPECT_FALSE(SaveXmlDataFile(
            c.path, [&](XmlTextBuffer& buffer) { return BuildNew(buffer) && c.built; }, read, &error, &changed));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(testsupport::ReadBytes(path), c.changedMeanwhile ? otherProgram : kOld);
        EXPECT_EQ(testsupport::Listing(folder.path()), "NSU.xtr;");
    }
}

}  // namespace
