// Text files of lines read whole and saved whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextLines.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TextLines, ReadEitherLineEndAndWriteCrLf) {
    testsupport::TempFolder folder("moxtn-lines-");
    const std::string path = folder.path() + "/report.txt";
    // The stale entry shows that a failed read leaves the vector alone; the successful read below
    // must replace it, not append.
    std::vector<std::string> lines{"stale"};
    EXPECT_FALSE(ReadTextLines(path, lines));
    EXPECT_EQ(std::vector<std::string>{"stale"}, lines);

    testsupport::WriteBytes(path, "one\r\ntwo\n\nlast");
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ((std::vector<std::string>{"one", "two", "", "last"}), lines);

    // The last line gets its CR LF too, and reading back gives three lines, with no empty fourth
    // after it.
    ASSERT_TRUE(WriteTextLines(path, {"a", "", "b"}));
    EXPECT_EQ("a\r\n\r\nb\r\n", testsupport::ReadBytes(path));
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), lines);
}

}  // namespace
