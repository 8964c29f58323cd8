// What a writer to a C file puts out, caught in memory. Header-only.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

// Runs write on a memory file and returns what it wrote; throws when no
// memory file can be opened, so the test fails before it writes.
template <typename F>
std::string WrittenText(F write) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* f = ::open_memstream(&bytes, &size);
    if (f == nullptr) throw std::runtime_error("cannot open a memory file");
    write(f);
    std::fclose(f);
    std::string text(bytes, size);
    std::free(bytes);
    return text;
}

}  // namespace testsupport
