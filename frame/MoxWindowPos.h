// Window positions kept in the program INI (section "Window") and a small,
// toolkit-free view of a window that the forms implement.
#pragma once

#include <string>
#include <vector>

// A rectangle of the desktop in pixels.
struct MoxScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the frame needs of a window: its geometry, its state and its caption.
// The Qt forms implement it; tests use a plain fake.
class MoxWindow {
public:
    virtual ~MoxWindow() = default;

    virtual int WindowTop() const = 0;
    virtual int WindowLeft() const = 0;
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;
    // Sets top, left, width and height in that order.
    virtual void SetWindowBounds(int top, int left, int width, int height) = 0;
    // True when the window is neither minimised nor maximised.
    virtual bool IsNormalState() const = 0;
    // Available areas of the screens (primary first). Empty: unknown, a
    // restored position is then taken as it stands.
    virtual std::vector<MoxScreenRect> AvailableScreens() const { return {}; }
    // Caption of the window (the main window's title).
    virtual void SetWindowCaption(const std::string& /*caption*/) {}
};

// Writes [Window] name = "top,left,width,height" of the program INI when the
// window is in its normal state; otherwise writes nothing.
void SaveWindowPosition(const MoxWindow& form, const std::string& name);

// Reads [Window] name of the program INI. A blank value changes nothing;
// otherwise up to four integers "%d,%d,%d,%d" (missing ones count as 0) set
// top, left, width and height. When the screens are known and the window
// would lie off every screen, it is moved onto the primary one.
void RestoreWindowPosition(MoxWindow& form, const std::string& name);

// The position a restored window gets: rect as read, moved onto the first
// screen of screens when no screen shows enough of its top edge.
MoxScreenRect FitOntoScreens(const MoxScreenRect& rect, const std::vector<MoxScreenRect>& screens);
