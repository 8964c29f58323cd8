// The items of a page: every font and pen a page records comes back as
// itself, however many the page holds, whichever way the page is read, and
// after the page was finished (shrunk) or copied.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/PageModel.h"

namespace {

// Font n of a page of many: the sizes tell them apart; the styles turn.
PageFont NthFont(int n) {
    PageFont f;
    f.name = n % 2 ? "Arial" : "Times New Roman";
    f.size = 6 + n / 10000.0;
    f.bold = n % 3 == 0;
    f.italic = n % 5 == 0;
    return f;
}

std::string Described(const PageFont& f) {
    return f.name + " " + std::to_string(f.size) + (f.bold ? " bold" : "") + (f.italic ? " italic" : "") +
           (f.underline ? " underline" : "");
}

PageLine NthLine(int n) {
    PageLine l;
    l.y1 = l.y2 = n;
    l.x2 = 1;
    l.width = (n + 1) / 300.0;
    l.color = static_cast<std::uint32_t>(n % 3);
    return l;
}

// The fonts and pen widths of the page's texts and lines, in order, read
// by iterating and by visiting.
struct ReadBack {
    std::vector<std::string> fonts;
    std::vector<double> widths;
};

ReadBack Iterated(const PageItems& items) {
    ReadBack r;
    for (const PageItem& item : items) {
        if (const auto* t = std::get_if<PageText>(&item)) r.fonts.push_back(Described(t->font));
        if (const auto* l = std::get_if<PageLine>(&item)) r.widths.push_back(l->width);
    }
    return r;
}

ReadBack Visited(const PageItems& items) {
    ReadBack r;
    items.Visit([&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, PageTextView>) {
            EXPECT_EQ(item.font, &items.Fonts()[item.fontIndex]);
            r.fonts.push_back(Described(*item.font));
        } else if constexpr (std::is_same_v<T, PageLine>) {
            r.widths.push_back(item.width);
        }
    });
    return r;
}

}  // namespace

// Past 65,535 fonts or pens a page still tells every one apart (a number
// cut to 16 bits would show the 65,537th as the first), and records each
// font and pen once, whether it comes again while the page is laid out,
// after the page was finished or in a copy of it.
TEST(PageItems, EveryFontAndPenOfAPageOfAnyNumberComesBackAsItself) {
    const struct { int count; } cases[] = {{3}, {40}, {65535}, {70000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        PageItems items, copy;
        std::vector<PageItems*> pages = {&items};
        ReadBack expected;
        auto add = [&](int n) {
            for (PageItems* page : pages) {
                page->AddText(1, n, 1, NthFont(n), "t" + std::to_string(n));
                page->AddLine(NthLine(n));
            }
            expected.fonts.push_back(Described(NthFont(n)));
            expected.widths.push_back(NthLine(n).width);
        };
        for (int n = 0; n < c.count; ++n) add(n);
        // Fonts and pens already recorded, while the page is open...
        for (int n : {0, c.count - 1, c.count / 2}) add(n);
        // ... once it is finished...
        items.Shrink();
        for (int n : {c.count - 1, 0}) add(n);
        // ... and in a copy.
        copy = items;
        pages.push_back(&copy);
        for (int n : {1 % c.count, c.count - 2}) add(n);

        for (const PageItems* page : {&items, &copy}) {
            EXPECT_EQ(page->Fonts().size(), static_cast<size_t>(c.count));
            const ReadBack iterated = Iterated(*page), visited = Visited(*page);
            ASSERT_EQ(iterated.fonts.size(), expected.fonts.size());
            for (size_t i = 0; i < expected.fonts.size(); ++i) {
                ASSERT_EQ(iterated.fonts[i], expected.fonts[i]) << "text " << i;
                ASSERT_EQ(visited.fonts[i], expected.fonts[i]) << "text " << i;
                ASSERT_EQ(iterated.widths[i], expected.widths[i]) << "line " << i;
                ASSERT_EQ(visited.widths[i], expected.widths[i]) << "line " << i;
            }
        }
    }
}
