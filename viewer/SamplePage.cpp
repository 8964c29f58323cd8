/*
 * Draws a fixed two-page sample through the canvas's own calls for fonts, images, tab stops and
 * positioned text, using no report renderer. The steps share the canvas's font and tab state, so
 * each change stays in force for what follows.
 */
#include "viewer/SamplePage.h"

std::string gSampleFontName = "Arial";

void DrawSampleImage(LayoutCanvas& canvas, const std::string& file, double x, double y, const BitmapLoader& bmpLoader) {
    const auto bmp = LoadReportImage(file, bmpLoader);
    if (!bmp) return;
    const double height = 1.0;
    // The multiplication by the double height comes first, so the division keeps its fraction: an
    // image of 300 by 200 is drawn 1.5 wide.
    canvas.DrawBitmap(x, y, height * bmp->width / bmp->height, height, bmp, file);
}

void DrawSamplePage(LayoutCanvas& c, const BitmapLoader& bmpLoader) {
    c.SetFont(gSampleFontName, 10);
    DrawSampleImage(c, "xx.jpg", 0.5, 0.5, bmpLoader);

    c.GotoXY(c.marginLeft, 1.8);
    c.Font().size = 16;
    c.Font().bold = true;
    c.PrintCenter("Test Page", c.PageWidth() / 2);
    // The heading changed the canvas's font in place, so size and weight are set back before the
    // rows.
    c.Font().size = 10;
    c.Font().bold = false;
    c.NewLine();
    c.NewLine();

    // A ruler of three boxed stops, the first two shaded.
    c.tabColor = 0x808080;
    c.tabShade = 0;
    c.ClearTabs();
    c.SetTab(1.0, TabLeft, 2.0, 5, BoxLeft | BoxRight | BoxTop | BoxBottom, 10);
    c.SetTab(kTabAfterPrevious, TabCenter, 1.0, 5, BoxLeft | BoxRight | BoxTop | BoxBottom, 20);
    c.SetTab(kTabAfterPrevious, TabRight, 1.0, 5, BoxLeft | BoxRight | BoxTop | BoxBottom, 0);
    const char* rows[][3] = {{"Name", "Won", "Lost"}, {"First row", "3", "1"}, {"Second row", "2", "2"}};
    for (const auto& row : rows) {
        for (const char* cell : row) c.PrintTab(cell);
        c.NewLine();
    }
    c.ClearTabs();

    c.GotoXY(1.0, 5.0);
    c.Print("Text at 1.0, 5.0");
    c.GotoXY(4.0, 5.5);
    c.Print("Text at 4.0, 5.5");

    c.NewPage();
    DrawSampleImage(c, "whatever.bmp", 0.5, 0.5, bmpLoader);
    c.GotoXY(1.0, 2.0);
    c.Print("Text at 1.0, 2.0");
    for (int i = 1; i <= 4; ++i) {
        // The texts step diagonally, from (1.5, 2.5) to (3.0, 4.0).
        c.GotoXY(1.0 + 0.5 * i, 2.0 + 0.5 * i);
        c.Print("Offset text " + std::to_string(i));
    }
}
