// Window positions kept in the program INI (section "Window") and a small,
// toolkit-free view of a window that the forms implement.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ScreenArea.h"

// A rectangle of the desktop in pixels.
using MoxScreenRect = platform::ScreenRect;

// How far the window manager's frame (the title bar on top) reaches beyond
// a window's client area on each side; zeros when not known.
using MoxFrameMargins = platform::FrameMargins;

// What the season's code needs of a window: its geometry, its state and its
// caption. The Qt forms implement it; tests use a plain fake.
//
// The geometry is the client area's, both when it is read and when it is
// set: a window manager adds its frame only once the window is on screen,
// so a frame position read at close and set again before the frame is known
// would put the client area where the frame was, and the window would creep
// by the frame's height at every start.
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
    // The frame around the client area, as far as it is known.
    virtual MoxFrameMargins FrameMargins() const { return {}; }
    // Caption of the window (the main window's title).
    virtual void SetWindowCaption(const std::string& /*caption*/) {}
};

// Writes [Window] name = "top,left,width,height" of the program INI (the
// client area) when the window is in its normal state; otherwise writes
// nothing.
void SaveWindowPosition(const MoxWindow& form, const std::string& name);

// Reads [Window] name of the program INI. A blank value changes nothing;
// otherwise up to four integers "%d,%d,%d,%d" (missing ones count as 0) set
// top, left, width and height of the client area. When the screens are known
// the window, its frame included, is kept inside one of them (FitOntoScreens).
void RestoreWindowPosition(MoxWindow& form, const std::string& name);

// The client area a restored window gets: rect as read, moved, and shrunk
// where it is larger, so that it and its frame lie inside the screen that
// shows the top edge of its frame; inside the first screen of screens when
// none does.
MoxScreenRect FitOntoScreens(const MoxScreenRect& rect, const std::vector<MoxScreenRect>& screens,
                             const MoxFrameMargins& frame = {});
