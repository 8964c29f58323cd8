// A text measurer that asks another one once per font and text and answers
// every later question from memory. Reports repeat the same few fonts and
// many of the same texts (scores, headings), and measuring on the reference
// device is by far the dearest step of the layout. A font is found in the
// same time however many a report uses.
#pragma once

#include "platform/core/PageModel.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class CachedMeasurer : public TextMeasurer {
public:
    // inner must outlive this measurer.
    explicit CachedMeasurer(const TextMeasurer& inner) : inner_(inner) {}
    CachedMeasurer(const CachedMeasurer&) = delete;
    CachedMeasurer& operator=(const CachedMeasurer&) = delete;

    double TextWidth(const PageFont& font, std::string_view text) const override;
    double Ascent(const PageFont& font) const override;
    double LineHeight(const PageFont& font) const override;

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct FontEntry {
        bool haveAscent = false;
        bool haveLineHeight = false;
        double ascent = 0;
        double lineHeight = 0;
        std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;
    };
    FontEntry& Entry(const PageFont& font) const;

    const TextMeasurer& inner_;
    mutable std::unordered_map<PageFont, FontEntry, PageFontHash> fonts_;
    // The entry asked for last (entries stay where they are made).
    mutable std::pair<const PageFont, FontEntry>* last_ = nullptr;
};
