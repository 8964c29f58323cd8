#include "platform/core/TextFileUpdate.h"

#include "platform/core/CrLf.h"
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Buffers for texts made in memory, kept on their thread for the next text.
// A site run makes page after page: memory handed back to the system after
// one page would be asked for and filled in again at the next, each page
// paying for its memory anew. A few buffers of up to a few megabytes stay.
constexpr std::size_t kKeptTextBuffers = 4;
constexpr std::size_t kKeptTextBufferBytes = std::size_t{4} << 20;

std::vector<std::unique_ptr<std::string>>& TextBuffers() {
    thread_local std::vector<std::unique_ptr<std::string>> kept;
    return kept;
}

// An empty buffer, one kept on the thread when there is one.
std::string* TakeTextBuffer() {
    std::vector<std::unique_ptr<std::string>>& kept = TextBuffers();
    if (kept.empty()) return new (std::nothrow) std::string();
    std::string* text = kept.back().release();
    kept.pop_back();
    return text;
}

void GiveBackTextBuffer(std::string* text) {
    if (text == nullptr) return;
    std::unique_ptr<std::string> owned(text);
    std::vector<std::unique_ptr<std::string>>& kept = TextBuffers();
    if (kept.size() >= kKeptTextBuffers || owned->capacity() > kKeptTextBufferBytes) return;
    owned->clear();
    kept.push_back(std::move(owned));
}

// A buffer of the thread's for the time of one step.
class BorrowedText {
public:
    BorrowedText() : text_(TakeTextBuffer()) {}
    ~BorrowedText() { GiveBackTextBuffer(text_); }
    BorrowedText(const BorrowedText&) = delete;
    BorrowedText& operator=(const BorrowedText&) = delete;
    std::string* get() const { return text_; }

private:
    std::string* text_;
};

// The stream of a TextFileUpdate: what is written goes to the end of its
// text (0 bytes taken, an error of the stream, when memory runs out).
ssize_t AppendToText(void* cookie, const char* bytes, size_t size) {
    try {
        static_cast<std::string*>(cookie)->append(bytes, size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

TextFileUpdate::TextFileUpdate(std::string path, bool folderReady) : path_(std::move(path)) {
    if (NameOf(path_).empty()) {
        error_ = "no file name";
        return;
    }
    // The check SafeFileWriter's temporary file would make: a folder that
    // exists and takes new files.
    if (!folderReady) error_ = FolderTakesFiles(FolderOf(path_));
    if (!error_.empty()) return;
    text_ = TakeTextBuffer();
    cookie_io_functions_t io{};
    io.write = AppendToText;
    file_ = text_ != nullptr ? fopencookie(text_, "w", io) : nullptr;
    if (file_ == nullptr) error_ = SaveErrorText(ENOMEM);
}

TextFileUpdate::~TextFileUpdate() {
    if (file_ != nullptr) std::fclose(file_);
    GiveBackTextBuffer(text_);
}

namespace {

// The regular file at path itself open for reading, or -1. Never a pipe or a
// device, whose open or read could wait for ever or do something of its own
// (only the name is looked at, and the file is opened without waiting), nor
// a link: a file of the same bytes elsewhere does not make the page in place.
int OpenRegularFileToCompare(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

// The bytes of the regular file open on fd into bytes when it holds exactly
// size of them; false (bytes left as they are) for a file of another size.
bool ReadOfSize(int fd, std::size_t size, std::string& bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size) return false;
    // One byte more than the size: a file that grew since is not the same.
    bytes.resize(size + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done == bytes.size()) return false;
    }
    bytes.resize(done);
    return done == size;
}

}  // namespace

bool TextFileUpdate::commit(SafeFileBatch* batch) {
    if (file_ == nullptr) {
        if (error_.empty()) error_ = "the file is not open";
        return false;
    }
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // The text goes back to the thread's buffers when this step ends.
    const std::unique_ptr<std::string, void (*)(std::string*)> done(std::exchange(text_, nullptr), GiveBackTextBuffer);
    if (!written || !closed) {
        error_ = SaveErrorText(ENOMEM);
        return false;
    }
    // The file in place is compared with the text as it would be written,
    // without making that copy first: most pages of a site made again are
    // the same.
    const std::string_view lines(*done);
    std::size_t bare = 0;
    ForEachBareLine(
        lines, [](std::string_view) { return true; }, [&] { return ++bare, true; });
    // (A file the batch holds already is written again: the file in place
    // is not what it will be.)
    const int fd = !batch || !batch->Holds(path_) ? OpenRegularFileToCompare(path_) : -1;
    if (fd >= 0) {
        // One buffer for the files compared on this thread: a site run
        // compares page after page.
        thread_local std::string old;
        const bool read = ReadOfSize(fd, lines.size() + bare, old);
        ::close(fd);
        if (read) {
            std::string_view rest = old;
            bool same = true;
            auto expect = [&](std::string_view piece) {
                same = same && rest.substr(0, piece.size()) == piece;
                if (same) rest.remove_prefix(piece.size());
                return same;
            };
            ForEachBareLine(lines, expect, [&] { return expect("\r\n"); });
            const bool whole = old.size() <= (std::size_t{1} << 20);
            if (!whole) std::string().swap(old);  // a large page's copy is not kept
            if (same && rest.empty()) {
                unchanged_ = true;
                return true;
            }
        }
    }
    const BorrowedText crLf;
    if (crLf.get() == nullptr) {
        error_ = SaveErrorText(ENOMEM);
        return false;
    }
    std::string& text = *crLf.get();
    AppendCrLf(text, lines);
    if (batch) return batch->Add(path_, text, &error_);
    SafeFileWriter writer(path_);
    if (writer.write(text) && writer.commit()) return true;
    error_ = writer.error();
    return false;
}

}  // namespace platform
