#include "platform/core/Protect.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

constexpr std::string_view kPrefix = "enc1:";

std::mutex gMutex;
std::string gKeyPathOverride;

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key file in use; the caller holds gMutex.
std::string KeyPathLocked() {
    return gKeyPathOverride.empty() ? platform::MoxtnConfigDir() + "/key" : gKeyPathOverride;
}

// Creates every missing folder of path (the folder part of the key file) with
// mode 0700, so the key's folder is private to the user.
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = platform::FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

enum class KeyRead { Ok, Missing, Bad };

// Reads the key file; why gets the reason of a Bad read.
KeyRead ReadKeyFile(const std::string& path, unsigned char* key, std::string& why) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return KeyRead::Missing;
        why = platform::SaveErrorText(errno);
        return KeyRead::Bad;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok)
        why = platform::SaveErrorText(errno);
    else if (S_ISDIR(st.st_mode))
        why = platform::SaveErrorText(EISDIR);
    else if (!S_ISREG(st.st_mode))
        why = platform::kNotRegularFileText;
    else if (st.st_size != crypto_secretbox_KEYBYTES)
        why = "damaged key file";
    ok = why.empty();
    if (ok && read(fd, key, crypto_secretbox_KEYBYTES) != static_cast<ssize_t>(crypto_secretbox_KEYBYTES)) {
        why = "damaged key file";
        ok = false;
    }
    close(fd);
    return ok ? KeyRead::Ok : KeyRead::Bad;
}

// Writes a new random key. The file appears complete or not at all: it is
// written under the hidden temporary name every save of the programs gives
// (so a crash's leftover is known as one) and linked to its place, and a key
// another process made meanwhile is kept.
bool CreateKey(const std::string& path, unsigned char* key, std::string& why) {
    const std::string folder = platform::FolderOf(path);
    const std::string name = platform::NameOf(path);
    if (!MakeFolders(folder)) {
        why = platform::SaveErrorText(errno);
        return false;
    }
    std::string temp;
    const int fd = platform::CreateHiddenTemporaryFile(folder, name, 0600, temp);
    if (fd < 0) {
        why = platform::SaveErrorText(errno);
        return false;
    }
    fchmod(fd, 0600);
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    int err = 0;
    if (write(fd, key, crypto_secretbox_KEYBYTES) != static_cast<ssize_t>(crypto_secretbox_KEYBYTES) || fsync(fd) != 0)
        err = errno != 0 ? errno : ENOSPC;
    if (close(fd) != 0 && err == 0) err = errno;
    bool ok = err == 0;
    if (ok && link(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = err == EEXIST && ReadKeyFile(path, key, why) == KeyRead::Ok;
    }
    unlink(temp.c_str());
    if (!ok && why.empty()) why = platform::SaveErrorText(err);
    return ok;
}

bool LoadKey(unsigned char* key, bool create, std::string& why) {
    if (!SodiumReady()) {
        why = "the cipher library cannot start";
        return false;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    const std::string path = KeyPathLocked();
    // A key file made by a process that crashed before it was in place
    // holds a key: gone, once per key file a run uses.
    static std::string cleaned;
    if (cleaned != path) {
        platform::RemoveLeftoverTemporaryFiles(platform::FolderOf(path), {platform::NameOf(path)}, true);
        cleaned = path;
    }
    const KeyRead read = ReadKeyFile(path, key, why);
    if (read == KeyRead::Ok) return true;
    if (!create || read != KeyRead::Missing) {
        if (why.empty()) why = "no key file";
        return false;  // a damaged key file is never replaced: it may still open older values
    }
    return CreateKey(path, key, why);
}

class KeyBuffer {
public:
    ~KeyBuffer() { sodium_memzero(bytes, sizeof bytes); }
    unsigned char bytes[crypto_secretbox_KEYBYTES];
};

}  // namespace

std::string ProtectString(std::string_view plain, std::string* why) {
    if (plain.empty()) return {};
    KeyBuffer key;
    std::string reason;
    if (!LoadKey(key.bytes, true, reason)) {
        if (why != nullptr) *why = reason;
        return {};
    }
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.bytes);
    std::string encoded(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.find('\0'));
    return std::string(kPrefix) + encoded;
}

UnprotectResult UnprotectStringEx(std::string_view stored) {
    UnprotectResult result;
    if (!IsProtectedString(stored)) {
        result.plain = std::string(stored);
        result.wasPlain = !stored.empty();
        return result;
    }
    result.failed = true;
    const std::string_view encoded = stored.substr(kPrefix.size());
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 3);
    std::size_t sealedLen = 0;
    if (!SodiumReady() ||
        sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &sealedLen, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        sealedLen < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return result;
    KeyBuffer key;
    std::string why;
    if (!LoadKey(key.bytes, false, why)) return result;
    const std::size_t cipherLen = sealedLen - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES, cipherLen, sealed.data(),
                                   key.bytes) != 0) {
        sodium_memzero(plain.data(), plain.size());
        return result;
    }
    result.failed = false;
    result.plain = std::move(plain);
    return result;
}

std::string UnprotectString(std::string_view stored, bool* wasPlain) {
    UnprotectResult r = UnprotectStringEx(stored);
    if (wasPlain) *wasPlain = r.wasPlain;
    return std::move(r.plain);
}

bool IsProtectedString(std::string_view stored) { return stored.substr(0, kPrefix.size()) == kPrefix; }

std::string ProtectKeyFilePath() {
    std::lock_guard<std::mutex> lock(gMutex);
    return KeyPathLocked();
}

void SetProtectKeyFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    gKeyPathOverride = path;
}
