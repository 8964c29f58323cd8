// The viewer's command line: "-settings" alone; a report file path followed,
// as second and third argument in either order, by "-batch" and "-land"; or
// nothing (the test window). Options compare exactly.
#pragma once

#include <string>
#include <vector>

struct ViewerCommand {
    enum Kind { TestWindow, Settings, Report } kind = TestWindow;
    std::string path;
    bool batch = false;
    bool landscape = false;
};

// args are the arguments after the program name.
ViewerCommand ParseViewerCommandLine(const std::vector<std::string>& args);
