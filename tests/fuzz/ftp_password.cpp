// The stored FTP password as Moxtn reads it (ReadFtpPassword, which opens
// it with UnprotectStringEx) from a season folder's "tngames.ini", which may
// come from another machine: any bytes are the file. The run has a key file
// of its own, of fixed bytes, so that seeds sealed with it open.
//
// A value in the protected form gives its secret or, when it cannot be
// opened (damaged, or sealed with another key), nothing, and the file is
// left as it is. A plain value (an older version's) is given as it stands
// and stored back protected: the file then holds a protected value that
// opens to the same password and reads the same again, unless the file's
// form refuses the write, when it is left as it is.
#include <string>

#include "FuzzSeason.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/Protect.h"

namespace {

std::string Bytes(const std::string& path) { return platform::ReadFileBytes(path).value_or("<none>"); }

// The value as stored, kept whole as the reader keeps it.
std::string Stored(const std::string& ini) {
    return platform::IniReadString(ini, "Live", "FtpPassword", "", platform::kIniNoCut);
}

void UseRunKey() {
    static const bool set = [] {
        const std::string key = fuzz::SeasonStart("ftp-password") + "/key";
        std::string bytes;
        for (int i = 0; i < 32; ++i) bytes += static_cast<char>(i);
        fuzz::Check(platform::AtomicWriteFile(key, bytes), "key file written");
        SetProtectKeyFilePath(key);
        return true;
    }();
    (void)set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseRunKey();
    fuzz::FreshSeason();
    const std::string ini = gConfig.dirIniPath;
    fuzz::Check(platform::AtomicWriteFile(ini, fuzz::Text(data, size)), "settings file written");
    const std::string before = Bytes(ini);
    const std::string stored = Stored(ini);

    const std::string password = gConfig.ReadFtpPassword();
    if (stored.empty() || IsProtectedString(stored)) {
        fuzz::Check(Bytes(ini) == before, "a protected or empty value leaves the file");
        if (stored.empty()) fuzz::Check(password.empty(), "no value, no password");
        const UnprotectResult opened = UnprotectStringEx(stored);
        fuzz::Check(!opened.wasPlain, "a protected value is not plain");
        fuzz::Check(password == opened.plain, "the password is the value opened");
        if (opened.failed) fuzz::Check(password.empty(), "a value that cannot be opened gives no password");
        return 0;
    }
    fuzz::Check(password == stored, "a plain value is the password");
    const std::string after = Bytes(ini);
    if (after == before) return 0;  // the file's form refuses the write
    const std::string protectedValue = Stored(ini);
    fuzz::Check(IsProtectedString(protectedValue), "a plain value is stored back protected");
    const UnprotectResult opened = UnprotectStringEx(protectedValue);
    fuzz::Check(!opened.failed && opened.plain == password, "the protected value opens to the password");
    fuzz::Check(gConfig.ReadFtpPassword() == password, "the password reads the same again");
    fuzz::Check(Bytes(ini) == after, "a protected value read again leaves the file");
    return 0;
}
