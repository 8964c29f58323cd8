#include "platform/core/Protect.h"

std::string ProtectString(std::string_view) { return {}; }
UnprotectResult UnprotectStringEx(std::string_view) { return {}; }
std::string UnprotectString(std::string_view stored, bool* wasPlain)
{
    UnprotectResult r = UnprotectStringEx(stored);
    if (wasPlain)
        *wasPlain = r.wasPlain;
    return r.plain;
}
bool IsProtectedString(std::string_view stored) { return stored.substr(0, 5) == "enc1:"; }
std::string ProtectKeyFilePath() { return {}; }
void SetProtectKeyFilePath(const std::string&) {}
