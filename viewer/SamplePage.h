// The developers' sample of the test window: two pages drawn straight on the
// report canvas, without a report file.
#pragma once

#include "viewer/LayoutCanvas.h"
#include "viewer/ReportRenderer.h"

#include <string>

// The font of the sample pages ("Font" of the test window changes it).
extern std::string gSampleFontName;

// Draws an image file one inch high at (x, y), as wide as its proportions
// give; ".jpg"/".jpeg" are decoded here, ".bmp" through bmpLoader. A file that
// cannot be read draws nothing.
void DrawSampleImage(LayoutCanvas& canvas, const std::string& file, double x, double y, const BitmapLoader& bmpLoader);

// The two sample pages: "xx.jpg" at the top left, the heading "Test Page", a
// ruler of shaded, boxed stops with rows and positioned texts; on the second
// page "whatever.bmp" and texts at fixed and offset positions.
void DrawSamplePage(LayoutCanvas& canvas, const BitmapLoader& bmpLoader);
