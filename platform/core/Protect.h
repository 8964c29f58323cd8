// Per-user protection of secrets stored in INI files (the FTP password).
//
// A random key kept in the user's config folder ("$XDG_CONFIG_HOME/moxtn/key",
// by default "~/.config/moxtn/key", mode 0600 in a folder of mode 0700) seals
// each value with an authenticated cipher. The stored form is
// "enc1:" + base64(nonce + ciphertext). Values are never logged.
#pragma once

#include <string>
#include <string_view>

struct UnprotectResult {
    std::string plain;  // the secret; empty when it could not be opened
    bool wasPlain = false;  // stored without protection by an older version
    bool failed = false;  // a protected value that could not be opened
};

// The stored form of plain. Empty when no key can be read or created (the
// secret is then not stored rather than stored in the clear); why then says
// the reason ("permission denied", "damaged key file", ...). Empty in, empty out.
std::string ProtectString(std::string_view plain, std::string* why = nullptr);

// The secret of a stored value. A value without the "enc1:" prefix is a legacy
// plain value and comes back as it stands with wasPlain set (so the caller can
// write it back protected). A protected value that cannot be opened (another
// user's key, damaged text) reads as empty with failed set.
UnprotectResult UnprotectStringEx(std::string_view stored);

// Shorthand: the secret only (empty when it cannot be opened).
std::string UnprotectString(std::string_view stored, bool* wasPlain = nullptr);

// Whether a stored value carries the protected form's prefix.
bool IsProtectedString(std::string_view stored);

// The key file in use.
std::string ProtectKeyFilePath();

// Points the key file elsewhere (tests); an empty path restores the default.
void SetProtectKeyFilePath(const std::string& path);
