// The viewer's settings file "Vistrel.ini" (section "Vistrel") and the render
// defaults derived from it. Every key is declared once below with its
// default, and read and written through LoadViewerSettings and
// SaveViewerSettings; the forms never name a key themselves.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "common/ViewerIni.h"
#include "platform/core/Ini.h"

// Number conversions of the C library, independent of the locale: leading
// blanks, an optional sign, then the longest number; no number gives 0.
// The integer one is the program's ToInt.
// The decimal one is held within kMaxReportNumber either way: no measure of
// a page (inches, points, characters, hundredths of an inch) comes near it,
// and a position in device dots stays an int at any printer resolution. The
// spellings "inf" and "nan" are no number.
inline constexpr double kMaxReportNumber = 100000;
double CToDouble(const std::string& text);
int CToInt(const std::string& text);

// A number setting as the user typed it. The file and the settings dialog
// keep the text unchanged (nothing is validated, "0.5" stays "0.5"); the
// renderer reads the number from it with the conversions above, so "0.5in"
// is 0.5 and "abc" is 0. Made from the text implicitly: a setting is
// assigned the text of its edit.
template <class Number>
class NumberSetting {
public:
    NumberSetting() = default;
    NumberSetting(std::string text) : text_(std::move(text)) {}
    NumberSetting(const char* text) : text_(text != nullptr ? text : "") {}

    const std::string& Text() const { return text_; }
    Number Value() const {
        if constexpr (std::is_same_v<Number, int>)
            return CToInt(text_);
        else
            return CToDouble(text_);
    }

    // Compared by their text, as the file holds them ("0.5" is not "0.50").
    friend bool operator==(const NumberSetting&, const NumberSetting&) = default;

private:
    std::string text_;
};

using InchesSetting = NumberSetting<double>;
using IntSetting = NumberSetting<int>;

// One key of section "Vistrel" with its default. T is the type the settings
// hold: std::string for a text (one marked whole is a file or folder: never
// cut, and in the bytes of the file system's names whatever the file's form,
// platform::IniReadPath), InchesSetting or IntSetting for a number, bool for
// a switch stored "1" or "0" (on when the stored number is not 0).
template <class T>
struct ViewerPreference {
    const char* key;
    std::conditional_t<std::is_same_v<T, bool>, bool, const char*> def;
    bool whole = false;
};

namespace viewerpref {

inline constexpr ViewerPreference<std::string> kFontName{"FontName", "Arial"};
inline constexpr ViewerPreference<InchesSetting> kMarginLeft{"MarginLeft", "0.50"};
inline constexpr ViewerPreference<InchesSetting> kMarginRight{"MarginRight", "0.50"};
inline constexpr ViewerPreference<InchesSetting> kMarginTop{"MarginTop", "0.50"};
inline constexpr ViewerPreference<InchesSetting> kMarginBottom{"MarginBottom", "0.50"};
inline constexpr ViewerPreference<IntSetting> kShadePct{"ShadePct", "10"};
// Hundredths of an inch; the sign is dropped.
inline constexpr ViewerPreference<IntSetting> kPenWidth{"PenWidth", "1"};
// Whether moxtn opens its reports in the viewer (moxtn reads this key alone):
// read by the rule moxtn reads it by (ReadViewerEnabled), so the settings
// window shows what moxtn does.
inline constexpr ViewerPreference<bool> kEnabled{kViewerEnabledKey, true};
inline constexpr ViewerPreference<bool> kShadeEnabled{"ShadeEnabled", true};
// The folder the images dialog opens in: written alone, when an image file
// is selected.
inline constexpr ViewerPreference<std::string> kImageDir{"ImageDir", ".", true};
// The title images: top/right (1) and top/left (2).
inline constexpr ViewerPreference<std::string> kImage1{"Image1", "", true};
inline constexpr ViewerPreference<InchesSetting> kImage1Height{"Image1Height", "0.75"};
inline constexpr ViewerPreference<bool> kImage1Enabled{"Image1Enabled", false};
inline constexpr ViewerPreference<std::string> kImage2{"Image2", "", true};
inline constexpr ViewerPreference<InchesSetting> kImage2Height{"Image2Height", "0.75"};
inline constexpr ViewerPreference<bool> kImage2Enabled{"Image2Enabled", false};

}  // namespace viewerpref

// The image fields: what the images dialog edits, each starting at its
// default.
struct ViewerImages {
    std::string imageDir = viewerpref::kImageDir.def;
    std::string image1 = viewerpref::kImage1.def;
    InchesSetting image1Height = viewerpref::kImage1Height.def;
    bool image1Enabled = viewerpref::kImage1Enabled.def;
    std::string image2 = viewerpref::kImage2.def;
    InchesSetting image2Height = viewerpref::kImage2Height.def;
    bool image2Enabled = viewerpref::kImage2Enabled.def;
};

// The settings of the file, each starting at its default.
struct ViewerSettings : ViewerImages {
    std::string fontName = viewerpref::kFontName.def;
    InchesSetting marginLeft = viewerpref::kMarginLeft.def;
    InchesSetting marginRight = viewerpref::kMarginRight.def;
    InchesSetting marginTop = viewerpref::kMarginTop.def;
    InchesSetting marginBottom = viewerpref::kMarginBottom.def;
    IntSetting shadePct = viewerpref::kShadePct.def;
    IntSetting penWidth = viewerpref::kPenWidth.def;
    bool enabled = viewerpref::kEnabled.def;
    bool shadeEnabled = viewerpref::kShadeEnabled.def;

    // Render defaults: the shade percentage (0 with shading off) and the pen
    // width (minus the absolute value of PenWidth: hundredths of an inch).
    int RenderShadePct() const;
    int RenderPenWidth() const;
};

// "Vistrel.ini" in the given folder (the current directory by default).
std::string ViewerIniPath(const std::string& folder = std::string());

// Reads every key with its default; taken (when given) notes each value as
// read.
ViewerSettings LoadViewerSettings(const std::string& iniPath, platform::IniBaseline* taken = nullptr);
// Writes every key but ImageDir, in the program's order, with one write of
// the file: with a baseline, only the keys the user set (see
// MarkViewerSettingSet) and those whose values are not the ones it noted
// (read or last written), so another program's save of the others stands.
// False when the file could not be written; *error (when given) then says
// why.
[[nodiscard]] bool SaveViewerSettings(const std::string& iniPath, const ViewerSettings& s, std::string* error = nullptr,
                                      platform::IniBaseline* baseline = nullptr);
// Writes ImageDir alone (at once when an image file is selected): the
// folder of the file the user chose, written whatever it equals and noted in
// the baseline when one is given.
[[nodiscard]] bool SaveViewerImageDir(const std::string& iniPath, const std::string& folder,
                                      std::string* error = nullptr, platform::IniBaseline* baseline = nullptr);
// Notes in the baseline that the user set a setting of the file at iniPath
// (typed into its field, even the text it showed; its box clicked; a font or
// a file chosen for it): the next save writes it whatever it equals.
template <class T>
void MarkViewerSettingSet(platform::IniBaseline& baseline, const std::string& iniPath,
                          const ViewerPreference<T>& pref) {
    baseline.MarkSet(iniPath, kViewerIniSection, pref.key);
}
