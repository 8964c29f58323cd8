#include "common/XmlDataFile.h"

#include <cerrno>
#include <cstdio>

#include "common/XmlWriter.h"
#include "platform/core/Files.h"

bool SaveXmlDataFile(const std::string& path, const std::function<bool(XmlTextBuffer&)>& build,
                     platform::FileAsRead& read, std::string* error, bool* changed) {
    if (changed) *changed = false;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file name");
    XmlTextBuffer buffer;
    // Written in memory: a stream that could not be made or a write that
    // failed means the memory ran out.
    if (buffer.file() == nullptr || !build(buffer) || std::ferror(buffer.file()) || buffer.View().empty())
        return fail(platform::SaveErrorText(ENOMEM));
    return platform::SaveFileAsRead(path, buffer.View(), read, error, changed);
}
