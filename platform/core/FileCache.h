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
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/Files.h"

namespace platform {

template <typename T>
class FileCache {
public:
    using Parser = std::function<T(const std::string& bytes)>;

    // maxBytes: the most a file of the cache's kind can hold (OpenFileForReading).
    explicit FileCache(std::size_t capacity = 64, std::uint64_t maxBytes = kMaxReadBytes)
        : capacity_(capacity), maxBytes_(maxBytes) {}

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
        auto value = std::make_shared<T>(parse(snapshot->bytes));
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
        entries_.erase(path);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    struct Entry {
        std::shared_ptr<T> value;
        FileStamp stamp;
        bool settled = false;
    };

    void Store(const std::string& path, std::shared_ptr<T> value, const FileStamp& stamp, bool settled) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.size() >= capacity_ && entries_.find(path) == entries_.end()) entries_.clear();
        entries_[path] = Entry{std::move(value), stamp, settled};
    }

    std::size_t capacity_;
    std::uint64_t maxBytes_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
