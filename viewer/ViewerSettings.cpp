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
using platform::IniWriteString;

int ViewerSettings::RenderShadePct() const { return shadeEnabled ? CToInt(shadePct) : 0; }

int ViewerSettings::RenderPenWidth() const {
    int w = CToInt(penWidth);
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

bool Flag(const std::string& path, const char* key, const char* def) {
    return CToInt(IniReadString(path, kViewerIniSection, key, def)) != 0;
}

}  // namespace

ViewerSettings LoadViewerSettings(const std::string& path) {
    ViewerSettings s;
    const char* sec = kViewerIniSection;
    s.fontName = IniReadString(path, sec, "FontName", "Arial");
    s.marginLeft = IniReadString(path, sec, "MarginLeft", "0.50");
    s.marginRight = IniReadString(path, sec, "MarginRight", "0.50");
    s.marginTop = IniReadString(path, sec, "MarginTop", "0.50");
    s.marginBottom = IniReadString(path, sec, "MarginBottom", "0.50");
    s.shadePct = IniReadString(path, sec, "ShadePct", "10");
    s.penWidth = IniReadString(path, sec, "PenWidth", "1");
    s.enabled = Flag(path, "Enabled", "1");
    s.shadeEnabled = Flag(path, "ShadeEnabled", "1");
    s.imageDir = IniReadPath(path, sec, "ImageDir", ".");
    s.image1 = IniReadPath(path, sec, "Image1", "");
    s.image1Height = IniReadString(path, sec, "Image1Height", "0.75");
    s.image2 = IniReadPath(path, sec, "Image2", "");
    s.image2Height = IniReadString(path, sec, "Image2Height", "0.75");
    s.image1Enabled = Flag(path, "Image1Enabled", "0");
    s.image2Enabled = Flag(path, "Image2Enabled", "0");
    return s;
}

bool SaveViewerSettings(const std::string& path, const ViewerSettings& s, std::string* error) {
    // One write of the file with every key: a crash leaves the old settings
    // or the new ones, never some of each.
    platform::IniEdit edit(path);
    auto put = [&](const char* key, const std::string& value) { edit.Set(kViewerIniSection, key, value); };
    put("FontName", s.fontName);
    put("MarginLeft", s.marginLeft);
    put("MarginRight", s.marginRight);
    put("MarginTop", s.marginTop);
    put("MarginBottom", s.marginBottom);
    put("ShadePct", s.shadePct);
    put("PenWidth", s.penWidth);
    put("Enabled", s.enabled ? "1" : "0");
    put("ShadeEnabled", s.shadeEnabled ? "1" : "0");
    put("Image1", s.image1);
    put("Image2", s.image2);
    put("Image1Height", s.image1Height);
    put("Image2Height", s.image2Height);
    put("Image1Enabled", s.image1Enabled ? "1" : "0");
    put("Image2Enabled", s.image2Enabled ? "1" : "0");
    return edit.Commit(error);
}

bool SaveViewerImageDir(const std::string& path, const std::string& folder, std::string* error) {
    return IniWriteString(path, kViewerIniSection, "ImageDir", folder, error);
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
