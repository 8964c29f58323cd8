// The program start directory and the web include files.
#include "common/IncludeFiles.h"

#include <string>
#include <string_view>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "platform/core/Files.h"

char BaseDirBuffer[kBaseDirSize] = ".";
char TopHtmlName[kHtmlNameSize] = "top.htm";
char BotHtmlName[kHtmlNameSize] = "bot.htm";

namespace {

// A null src becomes an empty text, because a string_view must not be built from a null pointer.
void CopyBounded(char* dst, std::size_t size, const char* src) {
    CopyField(dst, size, src ? std::string_view(src) : std::string_view());
}

// The path is put together anew on each call, so a later SetBaseDir or name change takes effect at
// once.
std::string IncludePath(const char* name) {
    if (platform::IsFullPath(name)) return name;
    return std::string(BaseDirBuffer) + "/" + name;
}

}  // namespace

void SetBaseDir(const char* dir) { CopyBounded(BaseDirBuffer, sizeof BaseDirBuffer, dir); }
void SetTopHtmlName(const char* name) { CopyBounded(TopHtmlName, sizeof TopHtmlName, name); }
void SetBotHtmlName(const char* name) { CopyBounded(BotHtmlName, sizeof BotHtmlName, name); }

std::string TopHtmlPath() { return IncludePath(TopHtmlName); }
std::string BotHtmlPath() { return IncludePath(BotHtmlName); }

char* TopHtmlPath(char* out) {
    // The longest joined path fits: 4095 characters of folder, the "/" and 80 of name make 4176,
    // plus the end byte, within the 4178 of kHtmlPathSize.
    if (out) CopyBounded(out, kHtmlPathSize, TopHtmlPath().c_str());
    return out;
}

char* BotHtmlPath(char* out) {
    if (out) CopyBounded(out, kHtmlPathSize, BotHtmlPath().c_str());
    return out;
}

int IncludeTopHtml(FILE* file) {
    // The temporary string lives until the call returns, so its c_str() stays valid throughout.
    IncludeFileAsHtml(file, TopHtmlPath().c_str());
    return 0;
}

int IncludeBotHtml(FILE* file) {
    IncludeFileAsHtml(file, BotHtmlPath().c_str());
    return 0;
}

int IncludeFileAsHtml(FILE* file, const char* path) {
    if (file) std::fputs(IncludeFileHtmlText(path).c_str(), file);
    return 0;
}

std::string IncludeFileHtmlText(const char* path) {
    // The list owns copies of the lines and has no destructor, so every way out after GalListInit
    // must pass GalListFree.
    GalList lines;
    GalListInit(&lines);
    ReadFileToList(path, &lines);
    std::string text;
    if (GalListCount(&lines) > 0) {
        // The file's base name only: a page must not show the user's
        // folders to whoever reads it.
        text = "<!File source:" + HtmlEscape(platform::NameOf(path)) + ">\r\n";
        for (int i = 0; i < GalListCount(&lines); ++i) {
            // Added unescaped, since the lines are the user's own HTML.
            text += GalListStr(&lines, i);
            text += "\r\n";
        }
    }
    GalListFree(&lines);
    return text;
}
