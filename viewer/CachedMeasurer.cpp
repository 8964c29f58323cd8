#include "viewer/CachedMeasurer.h"

CachedMeasurer::FontEntry& CachedMeasurer::Entry(const PageFont& font) const {
    // Texts mostly come in runs of one font: try the last one first.
    if (last_ < fonts_.size() && fonts_[last_]->font == font) return *fonts_[last_];
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i]->font == font) return *fonts_[last_ = i];
    auto entry = std::make_unique<FontEntry>();
    entry->font = font;
    fonts_.push_back(std::move(entry));
    last_ = fonts_.size() - 1;
    return *fonts_.back();
}

double CachedMeasurer::TextWidth(const PageFont& font, std::string_view text) const {
    FontEntry& e = Entry(font);
    if (auto it = e.widths.find(text); it != e.widths.end()) return it->second;
    const double width = inner_.TextWidth(font, text);
    e.widths.emplace(std::string(text), width);
    return width;
}

double CachedMeasurer::Ascent(const PageFont& font) const {
    FontEntry& e = Entry(font);
    if (!e.haveAscent) {
        e.ascent = inner_.Ascent(font);
        e.haveAscent = true;
    }
    return e.ascent;
}

double CachedMeasurer::LineHeight(const PageFont& font) const {
    FontEntry& e = Entry(font);
    if (!e.haveLineHeight) {
        e.lineHeight = inner_.LineHeight(font);
        e.haveLineHeight = true;
    }
    return e.lineHeight;
}
