// Reading a picture file as both programs read it through Qt
// (ReadPictureFile: Moxtn's report window, and the viewer for a ".bmp"
// name), for pictures whose compressed data unpack to far more than their
// pixels: a picture's read costs what its pixels need, not what its file
// unpacks to.
//
// BM_CompressedDataBomb/MB/kind: a 100 x 100 picture whose file of MB
// megabytes (1, 8, 25) unpacks to some MB thousand times as much, a PNG
// (kind 0) or a GIF (kind 1), read beside the reference, a PNG of the same
// 100 x 100 pixels as any program writes it, read the same way in the same
// run. "bomb_ms" and "normal_ms" are the medians of their reads, "ratio"
// the one over the other, "file_read_ms" the median of reading the bomb's
// bytes alone (which the read does first, as its reader would), and
// "pixels" the pixels both claim. The bomb is refused before it is decoded,
// once what its data unpack to passes what its pixels need: what is left
// beyond reading its bytes stays the same whatever their size, as the
// pixels do. Before, Qt's readers unpacked all of it: 1 MB of PNG took 3 to
// 4 seconds (8 MB 25 s, 25 MB 81 s), 1 MB of GIF 18 seconds, a thousand and
// more times the reference. On the machine it was written on: PNG bombs of
// 1, 8 and 25 MB 0.32, 0.92 and 2.7 ms (GIF 0.07, 0.67 and 2.4 ms) against
// a reference of 0.09 to 0.25 ms, of which reading the file took 0.05, 0.66
// and 2.3 ms: beyond that, some 0.3 ms whatever the file's size.
#include "bench/BenchMain.h"
#include "platform/core/Files.h"
#include "platform/qt/PictureFiles.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 100;

// Writes a picture file of the run's folder.
std::string WritePicture(const testsupport::TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder.path() + "/" + name;
    testsupport::WriteBytes(path, bytes);
    return path;
}

void BM_CompressedDataBomb(benchmark::State& state) {
    const auto megabytes = static_cast<std::uint64_t>(state.range(0));
    const bool gif = state.range(1) == 1;
    const testsupport::TempFolder folder("picture-read-bench-");
    // 1 MB of PNG data unpacks to some 1,030 MB, 1 MB of GIF data to some
    // 2,800 million pixels (12 bits a code of 4,091 pixels).
    const std::string bomb = WritePicture(folder, gif ? "bomb.gif" : "bomb.png",
                                          gif ? testsupport::GifOfCodes(kSide, kSide, (megabytes << 20) * 8 / 12)
                                              : testsupport::PngUnpackingToMore(kSide, kSide, megabytes * 1030));
    const std::string normal =
        WritePicture(folder, "normal.png",
                     testsupport::PngFile(testsupport::PngHeader(kSide, kSide),
                                          testsupport::Zlib(testsupport::PngRows(kSide, kSide))));
    std::vector<double> bombs, normals, reads;
    int iteration = 0;
    for (auto _ : state) {
        bool refused = false, shown = false;
        const auto [b, n] = benchmain::TimedBesideReference(
            iteration++, [](auto&& work) { return benchmain::MillisecondsOf(work); },
            [&] { refused = !ReadPictureFile(bomb).refusal.empty(); },
            [&] { shown = !ReadPictureFile(normal).image.isNull(); });
        if (!refused || !shown) state.SkipWithError("the bomb was not refused, or the picture not shown");
        bombs.push_back(b);
        normals.push_back(n);
        reads.push_back(benchmain::MillisecondsOf([&] { (void)platform::ReadFileBytes(bomb); }));
        state.SetIterationTime(b / 1000);
    }
    const double b = benchmain::Median(bombs), n = benchmain::Median(normals);
    state.counters["bomb_ms"] = b;
    state.counters["normal_ms"] = n;
    state.counters["ratio"] = n > 0 ? b / n : 0;
    state.counters["file_read_ms"] = benchmain::Median(reads);
    state.counters["file_mb"] = static_cast<double>(fs::file_size(bomb)) / (1 << 20);
    state.counters["pixels"] = kSide * kSide;
}
BENCHMARK(BM_CompressedDataBomb)
    ->ArgsProduct({{1, 8, 25}, {0, 1}})
    ->ArgNames({"mb", "gif"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchmain::RunThen(argc, argv, nullptr);
}
