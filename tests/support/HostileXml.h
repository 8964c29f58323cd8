// Texts and a timer for the tests that pin the data readers' speed on hostile
// input: one start tag with very many attributes, read against a file of the
// same size made of ordinary tags. Header-only, like TempFolder.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// " a1="x" a2="x" ..." : count attributes with distinct names.
inline std::string ManyAttributes(int count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 12);
    for (int i = 1; i <= count; ++i) out += " a" + std::to_string(i) + "=\"x\"";
    return out;
}

// Elements "<element name="value" ...></element>" made from the given
// attributes, each value numbered, repeated until the text holds at least
// size bytes.
inline std::string OrdinaryElements(const std::string& element,
                                    const std::vector<std::pair<std::string, std::string>>& attrs, std::size_t size) {
    std::string out;
    out.reserve(size + 256);
    for (int n = 1; out.size() < size; ++n) {
        out += "<" + element;
        for (const auto& [name, value] : attrs) out += " " + name + "=\"" + value + std::to_string(n % 100) + "\"";
        out += "></" + element + ">\r\n";
    }
    return out;
}

// The least processor time of a few runs of f, in seconds. Processor time of
// the calling thread does not count the waits of a busy machine, and the
// least of a few runs is the least disturbed figure.
inline double BestSeconds(const std::function<void()>& f, int runs = 5) {
    const auto cpu = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double start = cpu();
        f();
        best = std::min(best, cpu() - start);
    }
    return best;
}

// How much longer a tag of many attributes may take than ordinary tags of
// the same total size. The parser underneath pays for each new attribute
// name in a table of its own, so such a tag costs about four to eight times
// more on a quiet machine and up to about 25 times more when the ordinary
// path is fast and the machine is busy with other tests; a scan that
// compares every attribute with every other one costs thousands of times
// more, so a wide margin still tells the two apart.
inline constexpr double kManyAttributesMaxRatio = 60.0;

}  // namespace testsupport
