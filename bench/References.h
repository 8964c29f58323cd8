// What the file layers are measured against: the least a program can do for
// the same work. One open and one read of a file, expat with handlers that
// only count, one write and one fsync.
#pragma once

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace benchref {

// The whole file through one open, one fstat and reads into a buffer of its
// size; "" when it cannot be read.
inline std::string ReadWhole(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return out;
}

// Plain expat over the text, read as ISO-8859-1 like the program's reader;
// the handlers count elements and attributes. Returns the count.
inline long PlainExpat(std::string_view text) {
    struct Counts {
        long items = 0;
    } counts;
    XML_Parser p = XML_ParserCreate("ISO-8859-1");
    XML_SetUserData(p, &counts);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char*, const XML_Char** atts) {
            auto* c = static_cast<Counts*>(data);
            ++c->items;
            for (int k = 0; atts[k]; k += 2) ++c->items;
        },
        [](void* data, const XML_Char*) { ++static_cast<Counts*>(data)->items; });
    XML_Parse(p, text.data(), static_cast<int>(text.size()), 1);
    XML_ParserFree(p);
    return counts.items;
}

// The bytes written over path with one open, one write, one fsync.
inline bool WriteAndSync(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace benchref
