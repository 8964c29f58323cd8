// Parsed contents of files kept in memory, keyed by path, served again only
// while the file is the one that was read: one stat() per look-up instead of
// an open, a read and a parse. Any change by another program (an editor, the
// report viewer) shows in the file's stamp, and the next look-up reads the
// file again. A file changed within the clock step of its read is never
// served from memory (see ReadFileSnapshot).
//
// Values are shared with the caller: a caller that changes a value in place
// must either store it back with Put() after saving the file, or Forget() the
// path. Look-ups are safe from several threads; a value itself is not locked.
// The cache holds at most `capacity` files and, when given, files of at most
// `maxTotalBytes` bytes together: a file larger than that is parsed for the
// look-up and not kept, and one that does not fit beside the others makes
// room by letting them go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Files.h"

namespace platform {

template <typename T>
class FileCache {
public:
    // Takes the file's bytes, which it may keep (they are moved in).
    using Parser = std::function<T(std::string bytes)>;

    // maxBytes: the most a file of the cache's kind can hold (OpenFileForReading).
    explicit FileCache(std::size_t capacity = 64, std::uint64_t maxBytes = kMaxReadBytes,
                       std::uint64_t maxTotalBytes = UINT64_MAX)
        : capacity_(capacity), maxBytes_(maxBytes), maxTotalBytes_(maxTotalBytes) {}

    // The parsed content of the file at path: from memory while its stamp is
    // unchanged, else read and parsed again. nullptr when the file cannot be
    // read (a missing file is never remembered); *error (when given) then
    // says why, and is empty when there is nothing at path.
    std::shared_ptr<T> Get(const std::string& path, const Parser& parse, std::string* error = nullptr) {
        if (error) error->clear();
        const auto now = CurrentStamp(path);
        if (!now) {
            Forget(path);
            if (error) *error = ReadRefusal(path, maxBytes_);
            return nullptr;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = entries_.find(path);
            if (it != entries_.end() && it->second.settled && it->second.stamp == *now) return it->second.value;
        }
        auto snapshot = ReadFileSnapshot(path, maxBytes_, error);
        if (!snapshot) {
            Forget(path);
            return nullptr;
        }
        auto value = std::make_shared<T>(parse(std::move(snapshot->bytes)));
        Store(path, value, snapshot->stamp, snapshot->settled);
        return value;
    }

    // Records value as the content of the file at path that this program has
    // just saved, with the stamp the save gave.
    void Put(const std::string& path, std::shared_ptr<T> value, const FileStamp& stamp) {
        Store(path, std::move(value), stamp, stamp.size >= 0);
    }

    void Forget(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        Erase(path);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        ClearLocked();
    }

private:
    struct Entry {
        std::shared_ptr<T> value;
        FileStamp stamp;
        bool settled = false;
    };

    void Store(const std::string& path, std::shared_ptr<T> value, const FileStamp& stamp, bool settled) {
        std::lock_guard<std::mutex> lock(mutex_);
        Erase(path);
        const std::uint64_t bytes = stamp.size > 0 ? static_cast<std::uint64_t>(stamp.size) : 0;
        if (bytes > maxTotalBytes_) return;
        if (entries_.size() >= capacity_ || totalBytes_ + bytes > maxTotalBytes_) ClearLocked();
        entries_[path] = Entry{std::move(value), stamp, settled};
        totalBytes_ += bytes;
    }

    void Erase(const std::string& path) {
        auto it = entries_.find(path);
        if (it == entries_.end()) return;
        if (it->second.stamp.size > 0) totalBytes_ -= static_cast<std::uint64_t>(it->second.stamp.size);
        entries_.erase(it);
    }

    void ClearLocked() {
        entries_.clear();
        totalBytes_ = 0;
    }

    std::size_t capacity_;
    std::uint64_t maxBytes_;
    std::uint64_t maxTotalBytes_;
    std::uint64_t totalBytes_ = 0;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
