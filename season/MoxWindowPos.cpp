#include "season/MoxWindowPos.h"

#include <algorithm>
#include <cstdio>

#include "common/StrUtils.h"
#include "platform/core/Ini.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"

namespace {

// Reads up to four integers separated by commas, stopping at the first one
// that is not there (as "%d,%d,%d,%d" would); missing values stay 0.
void ParseFourInts(const std::string& text, int out[4]) {
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',') return;
            ++pos;
        }
        std::size_t p = pos;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' || text[p] == '\r')) ++p;
        bool neg = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            neg = text[p] == '-';
            ++p;
        }
        if (p >= text.size() || text[p] < '0' || text[p] > '9') return;
        long long v = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
            if (v < 1000000000LL) v = v * 10 + (text[p] - '0');
            ++p;
        }
        out[i] = static_cast<int>(neg ? -v : v);
        pos = p;
    }
}

constexpr const char* kWindowSection = "Window";

// The positions of the windows as read or last written.
platform::IniBaseline& PositionsTaken() {
    static platform::IniBaseline taken;
    return taken;
}

// How much of the window's top edge must show on a screen to be reachable.
constexpr int kGripWidth = 40;
constexpr int kGripHeight = 20;

bool TopEdgeVisible(const MoxScreenRect& r, const MoxScreenRect& s) {
    const int need = std::max(1, std::min(kGripWidth, r.width));
    const int overlap = std::min(r.left + std::max(r.width, 1), s.left + s.width) - std::max(r.left, s.left);
    const int grip = std::min(kGripHeight, std::max(r.height, 1));
    return overlap >= need && r.top >= s.top && r.top + grip <= s.top + s.height;
}

}  // namespace

MoxScreenRect FitOntoScreens(const MoxScreenRect& rect, const std::vector<MoxScreenRect>& screens,
                             const MoxFrameMargins& frame) {
    if (screens.empty()) return rect;
    const MoxScreenRect outer{rect.left - frame.left, rect.top - frame.top,
                              std::max(rect.width, 0) + frame.left + frame.right,
                              std::max(rect.height, 0) + frame.top + frame.bottom};
    const auto on = std::find_if(screens.begin(), screens.end(),
                                 [&outer](const MoxScreenRect& s) { return TopEdgeVisible(outer, s); });
    return platform::KeepInside(rect, frame, on != screens.end() ? *on : screens.front());
}

void SaveWindowPosition(const MoxWindow& form, const std::string& name) {
    if (!form.IsNormalState()) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", form.WindowTop(), form.WindowLeft(), form.WindowWidth(),
                  form.WindowHeight());
    // A window closed where it was put leaves the file's position of it as
    // it stands (another program's window may have saved its own since).
    platform::IniEdit edit(ProgramIniPath());
    edit.Set(kWindowSection, name, text, &PositionsTaken());
    std::string error;
    if (!edit.Commit(&error)) ReportSettingsNotSaved(ProgramIniPath(), error);
}

void RestoreWindowPosition(MoxWindow& form, const std::string& name) {
    const std::string value = ReadProgramIniString(kWindowSection, name, "");
    PositionsTaken().Note(ProgramIniPath(), kWindowSection, name, value);
    if (StrIsBlank(value)) return;
    int v[4] = {0, 0, 0, 0};
    ParseFourInts(value, v);
    MoxScreenRect r{v[1], v[0], v[2], v[3]};
    r = FitOntoScreens(r, form.AvailableScreens(), form.FrameMargins());
    form.SetWindowBounds(r.top, r.left, r.width, r.height);
}
