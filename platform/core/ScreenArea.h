// Where a window may lie on the desktop: inside a screen's available area,
// its frame (the window manager's title bar and borders) included.
#pragma once

namespace platform {

// A rectangle of the desktop in pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// How far the window manager's frame (the title bar on top) reaches beyond
// a window's client area on each side; zeros when not known.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The client area moved, and shrunk where it is larger, so that it and its
// frame lie wholly inside area. A width or height of 0 (not given) stays 0;
// an empty area (not known) changes nothing.
ScreenRect KeepInside(const ScreenRect& client, const FrameMargins& frame, const ScreenRect& area);

}  // namespace platform
