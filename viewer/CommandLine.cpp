/*
 * The first argument alone picks the command; only a report goes on to read options.
 */
#include "viewer/CommandLine.h"

ViewerCommand ParseViewerCommandLine(const std::vector<std::string>& args) {
    ViewerCommand cmd;
    if (args.empty() || args[0].empty()) return cmd;
    if (args[0] == "-settings") {
        cmd.kind = ViewerCommand::Settings;
        return cmd;
    }
    cmd.kind = ViewerCommand::Report;
    cmd.path = args[0];
    // Unknown arguments and those past the third are ignored: "r x y -batch" leaves batch false.
    for (size_t i = 1; i < args.size() && i <= 2; ++i) {
        if (args[i] == "-batch")
            cmd.batch = true;
        else if (args[i] == "-land")
            cmd.landscape = true;
    }
    return cmd;
}
