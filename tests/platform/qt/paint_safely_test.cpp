#include "platform/qt/PaintSafely.h"

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPainter>

#include <new>

#include "tests/support/NoDrawingEngine.h"

namespace {

// A paint engine that runs out of memory where it is told: as it begins, or
// as it ends, where Qt's PDF engine writes the file's tail (once: an end
// tried again would go through, as it may when some memory was given back).
class ShortOfMemoryEngine final : public testsupport::NoDrawingEngine {
public:
    enum class Fails { kNowhere, kAtBegin, kAtEnd };
    Fails fails = Fails::kNowhere;
    bool endRefused = false;
    int ends = 0;  // how often the painter ended it

    bool begin(QPaintDevice*) override {
        if (fails == Fails::kAtBegin) throw std::bad_alloc();
        return true;
    }
    bool end() override {
        if (++ends == 1 && fails == Fails::kAtEnd) throw std::bad_alloc();
        return !endRefused;
    }
};

class ShortOfMemoryDevice final : public QPaintDevice {
public:
    explicit ShortOfMemoryDevice(ShortOfMemoryEngine& engine) : engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight: return 100;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 72;
            case PdmWidthMM:
            case PdmHeightMM: return 35;
            case PdmDepth: return 32;
            case PdmNumColors: return 0x7fffffff;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    ShortOfMemoryEngine& engine_;
};

}  // namespace

// Memory that runs out anywhere in a painting, the painter's end included,
// ends that painting alone: PaintOnDevice says so and throws nothing, the
// writes are dropped once, and the painter is ended at most once (never
// again after its end failed, when the engine would write the file's tail
// with the memory that just ran out). Without a failure the painter ends
// once and the writes stand.
TEST(PaintOnDevice, MemoryThatRunsOutEndsThePaintingAloneWithThePainterEndedAtMostOnce) {
    using Fails = ShortOfMemoryEngine::Fails;
    enum class Draw { kEveryPage, kSaysNo, kRunsOut };
    const struct {
        const char* what;
        Fails fails;
        bool endRefused;
        Draw draw;
        bool dropThrows;  // the dropping of the writes runs out of memory too
        PaintEnd end;
        int ends;
        int drops;
    } cases[] = {
        {"every page drawn and the painter ended", Fails::kNowhere, false, Draw::kEveryPage, false, PaintEnd::kPainted,
         1, 0},
        {"the drawing says not every page was drawn", Fails::kNowhere, false, Draw::kSaysNo, false,
         PaintEnd::kNotPainted, 1, 0},
        {"the engine's end fails", Fails::kNowhere, true, Draw::kEveryPage, false, PaintEnd::kNotPainted, 1, 0},
        {"memory runs out as the painter begins", Fails::kAtBegin, false, Draw::kEveryPage, false,
         PaintEnd::kOutOfMemory, 0, 1},
        {"memory runs out while a page is drawn", Fails::kNowhere, false, Draw::kRunsOut, false, PaintEnd::kOutOfMemory,
         0, 1},
        {"memory runs out as the painter ends", Fails::kAtEnd, false, Draw::kEveryPage, false, PaintEnd::kOutOfMemory,
         1, 1},
        {"memory runs out as the painter ends and as the writes are dropped", Fails::kAtEnd, false, Draw::kEveryPage,
         true, PaintEnd::kOutOfMemory, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShortOfMemoryEngine engine;
        engine.fails = c.fails;
        engine.endRefused = c.endRefused;
        ShortOfMemoryDevice device(engine);
        int drops = 0;
        PaintEnd end = PaintEnd::kPainted;
        try {
            end = PaintOnDevice(
                device,
                [&](QPainter& painter) {
                    painter.drawLine(0, 0, 10, 10);
                    if (c.draw == Draw::kRunsOut) throw std::bad_alloc();
                    return c.draw == Draw::kEveryPage;
                },
                [&] {
                    ++drops;
                    if (c.dropThrows) throw std::bad_alloc();
                });
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "the want of memory left PaintOnDevice";
        }
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(engine.ends, c.ends);
        EXPECT_EQ(drops, c.drops);
    }
}
