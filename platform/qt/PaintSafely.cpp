#include "platform/qt/PaintSafely.h"

#include <QPainter>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

namespace {

// What Qt says when it had no memory for an image's pixels.
constexpr const char kImageOutOfMemory[] = "QImage: out of memory";

std::atomic<std::size_t> gImageMemoryWarnings{0};
std::mutex gWatchMutex;
int gWatches = 0;  // under gWatchMutex
// Set under gWatchMutex, read by the handler on any thread.
std::atomic<QtMessageHandler> gHandlerBefore{nullptr};

void CountImageMemoryWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String(kImageOutOfMemory)))
        gImageMemoryWarnings.fetch_add(1, std::memory_order_relaxed);
    if (const QtMessageHandler before = gHandlerBefore.load())
        before(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

PaintEnd PaintOnDevice(QPaintDevice& device, const std::function<bool(QPainter&)>& draw,
                       const std::function<void()>& dropWrites) {
    auto painter = std::make_unique<QPainter>();
    try {
        if (!painter->begin(&device)) return PaintEnd::kNotPainted;
        const bool drawn = draw(*painter);
        return painter->end() && drawn ? PaintEnd::kPainted : PaintEnd::kNotPainted;
    } catch (const std::bad_alloc&) {}
    try {
        if (dropWrites) dropWrites();
    } catch (const std::bad_alloc&) {}
    // A painter still active is let go as it is: its end, from the
    // destructor or called again, would have the engine write its tail (the
    // fonts, the cross-reference) with the memory that just ran out, and
    // parts of Qt built without exceptions do not check an allocation before
    // they write into it. The device's destructor gives back what its engine
    // holds; only the painter's own small state is not given back.
    if (painter->isActive()) (void)painter.release();
    return PaintEnd::kOutOfMemory;
}

ImageMemoryWatch::ImageMemoryWatch() {
    std::lock_guard lock(gWatchMutex);
    if (gWatches++ == 0) gHandlerBefore.store(qInstallMessageHandler(CountImageMemoryWarnings));
    start_ = gImageMemoryWarnings.load();
}

ImageMemoryWatch::~ImageMemoryWatch() {
    std::lock_guard lock(gWatchMutex);
    if (--gWatches == 0) {
        qInstallMessageHandler(gHandlerBefore.load());
        gHandlerBefore.store(nullptr);
    }
}

std::size_t ImageMemoryWatch::Count() const { return gImageMemoryWarnings.load() - start_; }
