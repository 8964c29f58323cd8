// The measurement cache answers exactly what the measurer it stands for
// answers, and asks that measurer once per font and text.
#include "viewer/CachedMeasurer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

// Gives each font and text its own width (so that a mix-up shows) and
// counts the questions.
class CountingMeasurer : public TextMeasurer {
public:
    double TextWidth(const PageFont& font, std::string_view text) const override {
        ++asked[{Key(font), std::string(text)}];
        double w = 0;
        for (unsigned char c : text) w = w * 1.01 + c;
        return w * font.size / 1000 + (font.bold ? 0.5 : 0) + (font.italic ? 0.25 : 0) + font.name.size();
    }
    double Ascent(const PageFont& font) const override {
        ++asked[{Key(font), "<ascent>"}];
        return font.size * 0.8 + (font.bold ? 0.01 : 0);
    }
    double LineHeight(const PageFont& font) const override {
        ++asked[{Key(font), "<line>"}];
        return font.size * 1.2 + font.name.size();
    }
    static std::string Key(const PageFont& f) {
        return f.name + "/" + std::to_string(f.size) + (f.bold ? "b" : "") + (f.italic ? "i" : "") +
               (f.underline ? "u" : "");
    }
    mutable std::map<std::tuple<std::string, std::string>, int> asked;
};

}  // namespace

TEST(CachedMeasurer, AnswersAsTheMeasurerOncePerFontAndText) {
    CountingMeasurer inner;
    CachedMeasurer cached(inner);
    PageFont arial;
    PageFont bold = arial;
    bold.bold = true;
    PageFont narrow;
    narrow.name = "Arial Narrow";
    PageFont larger = arial;
    larger.size = 10.5;
    PageFont underlined = arial;
    underlined.underline = true;
    const PageFont fonts[] = {arial, bold, narrow, larger, underlined};
    const std::string texts[] = {"",
                                 "6-3",
                                 "Riverton University",
                                 "6-3 ",
                                 std::string("caf\xE9"),
                                 std::string("a\0b", 3),
                                 "A long text of a report line that is far beyond short"};
    // Twice over, in changing order: every answer the same as the measurer's.
    for (int round = 0; round < 2; ++round)
        for (const PageFont& font : fonts)
            for (const std::string& text : texts) {
                SCOPED_TRACE(CountingMeasurer::Key(font) + " \"" + text + "\"");
                EXPECT_EQ(cached.TextWidth(font, text), CountingMeasurer().TextWidth(font, text));
                EXPECT_EQ(cached.Ascent(font), CountingMeasurer().Ascent(font));
                EXPECT_EQ(cached.LineHeight(font), CountingMeasurer().LineHeight(font));
            }
    for (const auto& [key, count] : inner.asked) {
        SCOPED_TRACE(std::get<0>(key) + " " + std::get<1>(key));
        EXPECT_EQ(count, 1);
    }
    // Five fonts, seven texts each, and an ascent and line height for each font.
    EXPECT_EQ(inner.asked.size(), 5u * 7u + 5u * 2u);
}
