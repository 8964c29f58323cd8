#include "viewer/ViewerSettings.h"

#include "common/ToInt.h"
#include "platform/core/Ini.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using platform::IniReadPath;
using platform::IniReadString;

int ViewerSettings::RenderShadePct() const { return shadeEnabled ? shadePct.Value() : 0; }

int ViewerSettings::RenderPenWidth() const {
    int w = penWidth.Value();
    if (w == INT_MIN) w = INT_MAX;
    return -std::abs(w);
}

std::string ViewerIniPath(const std::string& folder) {
    std::filesystem::path dir(folder);
    if (folder.empty()) {
        std::error_code ec;
        dir = std::filesystem::current_path(ec);
        if (ec) dir = std::filesystem::path(".");
    }
    return (dir / kViewerIniName).string();
}

namespace {

using namespace viewerpref;

// Every key a save writes, in the order the file gets them, with the field
// that holds it. ImageDir is not among them: it is written alone.
template <class Settings, class Visit>
void ForEachSavedKey(Settings& s, Visit&& visit) {
    visit(kFontName, s.fontName);
    visit(kMarginLeft, s.marginLeft);
    visit(kMarginRight, s.marginRight);
    visit(kMarginTop, s.marginTop);
    visit(kMarginBottom, s.marginBottom);
    visit(kShadePct, s.shadePct);
    visit(kPenWidth, s.penWidth);
    visit(kEnabled, s.enabled);
    visit(kShadeEnabled, s.shadeEnabled);
    visit(kImage1, s.image1);
    visit(kImage2, s.image2);
    visit(kImage1Height, s.image1Height);
    visit(kImage2Height, s.image2Height);
    visit(kImage1Enabled, s.image1Enabled);
    visit(kImage2Enabled, s.image2Enabled);
}

std::string Read(const std::string& path, const ViewerPreference<std::string>& p) {
    return p.whole ? IniReadPath(path, kViewerIniSection, p.key, p.def)
                   : IniReadString(path, kViewerIniSection, p.key, p.def);
}

template <class Number>
NumberSetting<Number> Read(const std::string& path, const ViewerPreference<NumberSetting<Number>>& p) {
    return IniReadString(path, kViewerIniSection, p.key, p.def);
}

bool Read(const std::string& path, const ViewerPreference<bool>& p) {
    if (&p == &kEnabled) return ReadViewerEnabled(path);
    return CToInt(IniReadString(path, kViewerIniSection, p.key, p.def ? "1" : "0")) != 0;
}

// The text a value is stored as: texts and numbers as they stand, a switch
// as "%i" (1 or 0).
const std::string& StoredText(const std::string& text) { return text; }
template <class Number>
const std::string& StoredText(const NumberSetting<Number>& number) {
    return number.Text();
}
std::string StoredText(bool on) { return on ? "1" : "0"; }

}  // namespace

ViewerSettings LoadViewerSettings(const std::string& path, platform::IniBaseline* taken) {
    ViewerSettings s;
    auto read = [&](const auto& pref, auto& field) {
        field = Read(path, pref);
        if (taken) taken->Note(path, kViewerIniSection, pref.key, StoredText(field));
    };
    ForEachSavedKey(s, read);
    read(kImageDir, s.imageDir);
    return s;
}

namespace {

// Adds a key to a save, a file or folder as a path.
template <class T>
void SetKey(platform::IniEdit& edit, const ViewerPreference<T>& pref, const std::string& stored,
            platform::IniBaseline* baseline) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (pref.whole) {
            edit.SetPath(kViewerIniSection, pref.key, stored, baseline);
            return;
        }
    }
    edit.Set(kViewerIniSection, pref.key, stored, baseline);
}

}  // namespace

bool SaveViewerSettings(const std::string& path, const ViewerSettings& s, std::string* error,
                        platform::IniBaseline* baseline) {
    // One write of the file with every key: a crash leaves the old settings
    // or the new ones, never some of each.
    platform::IniEdit edit(path);
    ForEachSavedKey(s, [&](const auto& pref, const auto& value) { SetKey(edit, pref, StoredText(value), baseline); });
    return edit.Commit(error);
}

bool SaveViewerImageDir(const std::string& path, const std::string& folder, std::string* error,
                        platform::IniBaseline* baseline) {
    if (baseline) MarkViewerSettingSet(*baseline, path, kImageDir);
    platform::IniEdit edit(path);
    SetKey(edit, kImageDir, folder, baseline);
    return edit.Commit(error);
}

double CToDouble(const std::string& text) {
    // Leading white space and one sign, then the longest number there.
    size_t i = text.find_first_not_of(" \t\n\r\f\v");
    if (i == std::string::npos) return 0.0;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i >= text.size() || text[i] == '-' || text[i] == '+') return 0.0;
    double v = 0.0;
    const auto res = std::from_chars(text.data() + i, text.data() + text.size(), v, std::chars_format::general);
    if (res.ec != std::errc()) return 0.0;  // no number, or one out of range
    if (!std::isfinite(v)) return 0.0;  // "inf" and "nan" are no numbers of a report
    v = std::min(v, kMaxReportNumber);
    return negative ? -v : v;
}

int CToInt(const std::string& text) { return ToInt(text); }
