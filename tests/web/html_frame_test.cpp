// The page frame: escaping of data, page names and links, font tags, head
// and foot, and pages that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/HtmlText.h"
#include "common/IncludeFiles.h"
#include "platform/core/CodePage.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxDirectory.h"
#include "tests/season/SeasonFixture.h"
#include "web/HtmlFrame.h"

namespace {

// HtmlEscape turns markup characters and bytes above ASCII into references, and control characters
// into blanks. A reference that is already complete passes through unchanged, so text escaped
// earlier is not escaped twice: "AT&amp;T" stays, while "&copy" without its semicolon becomes
// "&amp;copy".
TEST(HtmlEscapeTest, DataShowsAsTextAndCompleteReferencesStay) {
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"Smith & Jones", "Smith &amp; Jones"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"say \"hi\" it's", "say &quot;hi&quot; it&#39;s"},
        {"Caf\xE9", "Caf&#233;"},
        {"\x80 \x93q\x94", "&#8364; &#8220;q&#8221;"},  // code page bytes as their characters
        {"AT&amp;T", "AT&amp;T"},
        {"&#233;t&#xE9;", "&#233;t&#xE9;"},
        {"&copy;", "&copy;"},
        {"&copy", "&amp;copy"},  // no ";": not a reference
        {"&#;", "&amp;#;"},
        {"&#x;", "&amp;#x;"},
        {"& ;", "&amp; ;"},
        {"a&", "a&amp;"},
        {"tab\there\x01", "tab here "},
        {"\x81", " "},  // an undefined byte of the code page
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HtmlEscape(c.in), c.out);
    }
    // HtmlAttr supplies the surrounding quotes itself, so a caller writes its result straight
    // after the equals sign.
    EXPECT_EQ(HtmlAttr("a\"b<"), "\"a&quot;b&lt;\"");
}

// SafePageName lowers the case, drops trailing blanks and puts an underscore for separators, dots,
// colons, "@", inner blanks and control characters. An empty id still gives "_", so there is a
// file name to write.
TEST(PageNameTest, NamesFromDataStayInsideTheWebFolderAndLinksAreEncoded) {
    struct Case {
        const char* id;
        const char* base;
        // The link differs from the file name where a byte has a meaning in a URL: "a b%" is
        // stored as "a_b%" but linked as "a_b%25.htm".
        const char* href;
    } const cases[] = {
        {"M1", "m1", "m1.htm"},
        {"AB12  ", "ab12", "ab12.htm"},
        {"../x", "___x", "___x.htm"},
        {"..", "__", "__.htm"},
        {"a/b\\c", "a_b_c", "a_b_c.htm"},
        {"c:x", "c_x", "c_x.htm"},
        {"me@Home", "me_home", "me_home.htm"},
        {"n\x01\x7f", "n__", "n__.htm"},
        {"", "_", "_.htm"},
        {"Caf\xE9", "caf\xE9", "caf%E9.htm"},
        {"a b%", "a_b%", "a_b%25.htm"},
        {"q\"<", "q\"<", "q%22%3C.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string base = SafePageName(c.id);
        EXPECT_EQ(base, c.base);
        // Checked apart from the expected text, so a changed table entry cannot let through a name
        // that the platform's own path rule rejects.
        EXPECT_TRUE(platform::IsSafePathComponent(base));
        EXPECT_EQ(PageHref(base), c.href);
    }
}

TEST(HtmlFontTest, SizeClassesAndColour) {
    MainWebSettings web;
    EXPECT_EQ(HtmlFontOpen(web, kFontHeading, true), "<font face=\"verdana\" size=\"+1\" color=\"#ffffff\">");
    // A class value outside the enumeration falls back to size 3 rather than failing.
    EXPECT_EQ(HtmlFontOpen(web, static_cast<HtmlFontClass>(7), false), "<font face=\"verdana\" size=\"3\">");
    web.fontSmall = " 2 ";
    web.fontMedium = "9";
    // The setting is copied as written, with its blanks, so " 2 " appears unchanged between the
    // quotes.
    EXPECT_EQ(HtmlFontOpen(web, kFontSmall), "<font face=\"verdana\" size=\" 2 \">");
    // The fallback is still 3 although fontMedium is now "9", so it is a fixed size and not the
    // medium setting.
    EXPECT_EQ(HtmlFontOpen(web, static_cast<HtmlFontClass>(0)), "<font face=\"verdana\" size=\"3\">");
    EXPECT_EQ(HtmlFontOpen(web, static_cast<HtmlFontClass>(5)), "<font face=\"verdana\" size=\"3\">");
    EXPECT_EQ(HtmlFontOpen(web, kFontMedium), "<font face=\"verdana\" size=\"9\">");
}

// Fixture for tests that write real pages. Main options and the base folder are global state, so
// SetUp gives each test default options and its own folder, and TearDown puts the options back.
class HtmlPageTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // The copy has to be taken before the next line overwrites the options with defaults.
        saved_ = GetMainOptions();
        GetMainOptions() = MainOptions{};
        SetBaseDir(root.c_str());
        // These names are looked up under the base folder. Neither file exists yet, so a page has
        // no top or bottom insert until a test writes one.
        SetTopHtmlName("top.htm");
        SetBotHtmlName("bot.htm");
        htmlDir = root + "/html";
        fs::create_directory(htmlDir);
    }
    void TearDown() override {
        GetMainOptions() = saved_;
        SetBaseDir(".");
        SeasonFixture::TearDown();
    }

    // A page written through the frame; its bytes.
    template <typename Body>
    std::string Page(Body body) {
        HtmlSiteRun run(htmlDir);
        {
            // The inner block ends the page's life before the run is asked for its result; the
            // page is finished when it goes out of scope.
            HtmlPage page(run, "p");
            body(page.file());
        }
        EXPECT_TRUE(run.Complete()) << run.StatusText();
        return ReadAll(htmlDir + "/p.htm");
    }

    MainOptions saved_;
    std::string htmlDir;
};

TEST_F(HtmlPageTest, HeadAndFootFrameThePage) {
    gDirectory.Heading = "Tennis & <Co>";
    // HtmlPageTitle escapes the heading and the title separately and joins them with a <br> of its
    // own. With an empty title that <br> is left out too.
    const std::string title = HtmlPageTitle("Box <1>");
    EXPECT_EQ(title, "Tennis &amp; &lt;Co&gt;<br>Box &lt;1&gt;");
    EXPECT_EQ(HtmlPageTitle(""), "Tennis &amp; &lt;Co&gt;");
    const std::string page = Page([&](std::FILE* f) {
        // The title argument is markup, already escaped, and is written as it stands. Inside
        // <title> the first <br> becomes " -- " while a later one stays.
        WriteHtmlHead(GetMainOptions().web, f, title + "<br>more");
        WriteHtmlFoot(f);
    });
    // The whole page is compared, so blank lines and carriage returns count. The date is a
    // literal, so the test relies on the program's date being 9/1/2003.
    EXPECT_EQ(page,
              "<html>\r\n<head>\r\n<title>Tennis &amp; &lt;Co&gt; -- Box &lt;1&gt;<br>more</title>\r\n</head>\r\n"
              "<body bgcolor=\"#ffffff\">\r\n\r\n\r\n<center>\r\n"
              "<h3><font face=\"verdana\" size=\"+1\">Tennis &amp; &lt;Co&gt;<br>Box &lt;1&gt;<br>more</font></h3>\r\n"
              "</center>\r\n<font face=verdana size=1>\r\nGenerated on 9/1/2003\r\n</font>\r\n\r\n</body>\r\n"
              "</html>\r\n");
}

TEST_F(HtmlPageTest, RefreshLinesAndTheUsersOwnHtmlStayRaw) {
    WriteAll(root + "/top.htm", "<div class=\"top\">Go & see</div>\n");
    WriteAll(root + "/bot.htm", "<i>bottom</i>\n");
    // The setting replaces the whole attribute text of the body tag, including the default
    // background colour.
    GetMainOptions().web.body = "bgcolor=\"#eeeeee\" text=black";
    const std::string page = Page([&](std::FILE* f) {
        WriteHtmlHead(GetMainOptions().web, f, "T", true);
        // Unlike the page title, the bar's text is plain data, and WriteHtmlSectionBar escapes it.
        WriteHtmlSectionBar(f, "Detailed <Results>", true);
        WriteHtmlFoot(f);
    });
    EXPECT_NE(page.find("<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"60\">\r\n"
                        "<meta http-equiv=\"expires\" content=\"Mon, 23 Jul 2001 14:49:25 GMT\">\r\n</head>"),
              std::string::npos);
    EXPECT_NE(page.find("<body bgcolor=\"#eeeeee\" text=black>"), std::string::npos);
    // The insert keeps its bare "&", but its line feed becomes CR LF like the rest of the page.
    EXPECT_NE(page.find("\r\n<!File source:top.htm>\r\n<div class=\"top\">Go & see</div>\r\n\r\n"), std::string::npos);
    EXPECT_NE(page.find("<!File source:bot.htm>\r\n<i>bottom</i>\r\n<font face=verdana size=1>"), std::string::npos);
    EXPECT_EQ(page.find(root), std::string::npos) << "no local folder in a page";
    EXPECT_NE(page.find("<tr bgcolor=\"cacaca\"><td align=center><font face=verdana>\r\n"
                        "<br>&nbsp;<b>Detailed &lt;Results&gt;<br>&nbsp;</b>\r\n"),
              std::string::npos);
}

// Written one by one or together (as a site run writes them), a page that
// cannot be written is named and its old page stays.
TEST_F(HtmlPageTest, APageThatCannotBeWrittenIsNamedAndKeepsTheOldOne) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "together" : "one by one");
        // Both rounds start from an empty folder; a fine.htm left by the first would hide a
        // failure to write it in the second.
        fs::remove_all(htmlDir);
        fs::create_directory(htmlDir);
        HtmlSiteRun run(htmlDir);
        if (together) run.WriteTogether();
        WriteAll(htmlDir + "/old.htm", "old page");
        fs::create_directory(htmlDir + "/dir.htm");  // cannot be replaced by a file
        // The one simulated failure falls on the first save, which is old.htm. The failure of
        // dir.htm comes from the folder that holds its name.
        platform::SimulateSaveFailures(1);
        {
            HtmlPage page(run, "old");
            // The page opens normally; its failure shows up only when it is saved.
            ASSERT_TRUE(page);
            std::fputs("new page", page.file());
        }
        {
            HtmlPage page(run, "dir");
            // The page may be refused on opening or when put in place, and the test accepts
            // either.
            if (page) std::fputs("x", page.file());
        }
        {
            HtmlPage page(run, "fine");
            std::fputs("fine", page.file());
        }
        HtmlSiteRun missing(root + "/no-such-folder");
        if (together) missing.WriteTogether();
        { HtmlPage page(missing, "a"); }
        // Pages written together get their final names here, so this call must come before the
        // results are read. The same calls are made in the one by one round.
        run.PutInPlace();
        missing.PutInPlace();
        platform::SimulateSaveFailures(0);
        EXPECT_EQ(ReadAll(htmlDir + "/old.htm"), "old page");
        EXPECT_EQ(ReadAll(htmlDir + "/fine.htm"), "fine");
        EXPECT_FALSE(run.Complete());
        ASSERT_EQ(run.failed().size(), 2u);
        const std::string status = WithoutPathMarks(run.StatusText());
        // rfind with position 0 is a prefix test. The open bracket shows that a reason follows the
        // first name.
        EXPECT_EQ(status.rfind("Not written: old.htm (", 0), 0u) << status;
        EXPECT_NE(status.find(", dir.htm"), std::string::npos) << status;
        EXPECT_EQ(run.written(), std::vector<std::string>{"fine.htm"});
        EXPECT_TRUE(run.IsWritten("fine.htm"));
        EXPECT_FALSE(run.IsWritten("old.htm"));
        EXPECT_FALSE(missing.Complete());
        // No temporary file is left behind.
        for (const auto& e : fs::directory_iterator(htmlDir)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "old.htm" || name == "fine.htm" || name == "dir.htm") << name;
        }
    }
}

// A page made again with the bytes already in place leaves that file as it
// is (no new file); any other content replaces it.
TEST_F(HtmlPageTest, APageWithTheBytesInPlaceKeepsThatFile) {
    struct Case {
        const char* inPlace;
        bool kept;
    };
    const Case cases[] = {
        {"line\r\n", true},
        {"lime\r\n", false},  // same size, other bytes
        {"line\n", false},  // the page without its carriage return
        {"line\r\nmore\r\n", false},
    };
    // A replaced page is a new file with another inode number, so equal numbers before and after
    // mean the file was left alone. The result is 0 when there is no file.
    auto inode = [&] {
        struct stat st {};
        return ::stat((htmlDir + "/p.htm").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlace);
        WriteAll(htmlDir + "/p.htm", c.inPlace);
        const auto before = inode();
        HtmlSiteRun run(htmlDir);
        {
            HtmlPage page(run, "p");
            ASSERT_TRUE(page);
            // The comparison has to use the bytes after the line end is converted: "line\n"
            // matches "line\r\n" on disk, not "line\n".
            std::fputs("line\n", page.file());
            EXPECT_TRUE(page.Finish());
        }
        EXPECT_EQ(ReadAll(htmlDir + "/p.htm"), "line\r\n");
        EXPECT_EQ(inode() == before, c.kept);
        EXPECT_TRUE(run.Complete()) << run.StatusText();
        // A page left as it was still counts as written.
        EXPECT_EQ(run.written(), std::vector<std::string>{"p.htm"});
    }
    for (const auto& e : fs::directory_iterator(htmlDir)) EXPECT_EQ(e.path().filename().string(), "p.htm");
}

// A page's name comes from the site run it is asked of: a name another run
// took is free in this one, whichever run was made last, and a run that
// ends first leaves the names of the others as they were.
TEST_F(HtmlPageTest, EachSiteRunNamesItsOwnPages) {
    // Made before any name is asked for, so that it collects the notes about renamed pages.
    LeftOutRun leftOut("Pages");
    // Held by pointer so that this run can end before the one made after it.
    auto first = std::make_unique<HtmlSiteRun>(htmlDir);
    HtmlSiteRun second(htmlDir);
    first->Reserve("m1");
    EXPECT_EQ(MatchPageName(*first, "M1"), "m1-2");
    EXPECT_EQ(MatchPageName(second, "M1"), "m1");
    // Matches and teams share one set of names within a run. The id is trimmed to "m1", which
    // match M1 holds, so the team gets "m1-2".
    EXPECT_EQ(TeamPageName(second, "m1 "), "m1-2");
    first.reset();
    // Asking again for the same match returns its earlier name instead of a further number.
    EXPECT_EQ(MatchPageName(second, "M1"), "m1");
    EXPECT_EQ(TeamPageName(second, "m1"), "m1-2");
    HtmlSiteRun third(htmlDir);
    EXPECT_EQ(TeamPageName(third, "m1"), "m1");
    const std::string noted = leftOut.Finish("Complete", false);
    // The match note comes from the first run and the team note from the second, so notes outlive
    // the run that caused them.
    EXPECT_NE(noted.find("match M1 as m1-2.htm"), std::string::npos) << noted;
    EXPECT_NE(noted.find("team m1 as m1-2.htm"), std::string::npos) << noted;
}

}  // namespace
