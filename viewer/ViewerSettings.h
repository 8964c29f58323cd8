// The viewer's settings file "Vistrel.ini" (section "Vistrel") and the render
// defaults derived from it. Every value is kept as text, as read.
#pragma once

#include <string>

struct ViewerSettings {
    std::string fontName = "Arial";
    std::string marginLeft = "0.50";
    std::string marginRight = "0.50";
    std::string marginTop = "0.50";
    std::string marginBottom = "0.50";
    std::string shadePct = "10";
    std::string penWidth = "1";
    bool enabled = true;
    bool shadeEnabled = true;
    std::string imageDir = ".";
    std::string image1;  // top/right title image
    std::string image1Height = "0.75";
    bool image1Enabled = false;
    std::string image2;  // top/left title image
    std::string image2Height = "0.75";
    bool image2Enabled = false;

    // Render defaults: the shade percentage (0 with shading off) and the pen
    // width (minus the absolute value of PenWidth: hundredths of an inch).
    int RenderShadePct() const;
    int RenderPenWidth() const;
};

inline constexpr const char* kViewerIniName = "Vistrel.ini";
inline constexpr const char* kViewerIniSection = "Vistrel";

// "Vistrel.ini" in the given folder (the current directory by default).
std::string ViewerIniPath(const std::string& folder = std::string());

// Reads every key with its default.
ViewerSettings LoadViewerSettings(const std::string& iniPath);
// Writes every key but ImageDir, in the program's order, with one write of
// the file. False when the file could not be written; *error (when given)
// then says why.
[[nodiscard]] bool SaveViewerSettings(const std::string& iniPath, const ViewerSettings& s,
                                      std::string* error = nullptr);
// Writes ImageDir alone (at once when an image file is selected).
[[nodiscard]] bool SaveViewerImageDir(const std::string& iniPath, const std::string& folder,
                                      std::string* error = nullptr);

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
