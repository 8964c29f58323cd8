/*
 * Answers measurements through Entry, whose per-font record the const methods fill on first use,
 * so calls from several threads need outside locking.
 */
#include "viewer/CachedMeasurer.h"

CachedMeasurer::FontEntry& CachedMeasurer::Entry(const PageFont& font) const {
    // Texts mostly come in runs of one font: try the last one first.
    if (last_ && last_->first == font) return last_->second;
    // Rehashing moves no element, so last_ stays valid as fonts are added; erasing one could leave
    // it dangling.
    last_ = &*fonts_.try_emplace(font).first;
    return last_->second;
}

double CachedMeasurer::TextWidth(const PageFont& font, std::string_view text) const {
    FontEntry& e = Entry(font);
    // Looks up by view, so a hit builds no string.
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
