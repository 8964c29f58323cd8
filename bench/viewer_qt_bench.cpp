// The viewer with Qt: how soon "vistrel <report>" shows the first page of a
// 200-page report, against the start of a minimal Qt window; a PDF save of
// that report, against a plain QPdfWriter program drawing the same lines; the
// layout with the real text measurer (through the measurement cache, as the
// viewer measures), against the fixed-width one; and the growth of the
// layout's and the PDF save's time per text over reports of more and more
// distinct fonts.
//
// The start is timed on child processes of this program (a fresh process for
// each run, offscreen unless QT_QPA_PLATFORM says otherwise): one runs the
// viewer's own start on the report and ends when the preview paints its page,
// the other shows an empty window and ends when the window paints. Each
// benchmark reports the medians of both and their ratio.
#include "bench/BenchMain.h"
#include "bench/BenchReport.h"
#include "platform/core/PageModel.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"
#include "viewer/CachedMeasurer.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/PageView.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformMain.h"
#include "viewer/xmlParser.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <spawn.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace vistrel;

namespace {

using benchmain::Median;
using benchmain::Stopwatch;

// ---- Child processes ----------------------------------------------------------

// Ends the process as soon as a watched widget has had its first paint.
class ExitOnFirstPaint : public QObject {
public:
    explicit ExitOnFirstPaint(bool (*watched)(QWidget*)) : watched_(watched) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && watched_(static_cast<QWidget*>(o)))
            QTimer::singleShot(0, [] { std::_Exit(0); });  // once this paint is done
        return false;
    }

private:
    bool (*watched_)(QWidget*);
};

bool IsPreviewPage(QWidget* w) { return qobject_cast<PageView*>(w) && qobject_cast<ReportPreview*>(w->window()); }

bool IsTopLevel(QWidget* w) { return w->isWindow(); }

bool gWatchPreview = false;

// Runs when the viewer's application object is made.
void WatchViewerStart() {
    if (gWatchPreview) qApp->installEventFilter(new ExitOnFirstPaint(IsPreviewPage));
}
Q_COREAPP_STARTUP_FUNCTION(WatchViewerStart)

int ChildMinimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new ExitOnFirstPaint(IsTopLevel));
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(900, 700);
    window.show();
    return QApplication::exec();
}

int ChildViewer(const std::string& report) {
    gWatchPreview = true;
    std::string name = "vistrel";
    std::string path = report;
    char* args[] = {name.data(), path.data(), nullptr};
    return WinMain(2, args);
}

// Runs this program with args; the wall time in milliseconds until it ended.
double TimeChild(const std::vector<std::string>& args) {
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Stopwatch watch;
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = watch.Milliseconds();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// A folder of its own holding the report, the children's current directory.
struct BenchFolder {
    fs::path dir;
    std::string report;
    BenchFolder() {
        std::string templ = (fs::temp_directory_path() / "vistrel-bench-XXXXXX").string();
        dir = mkdtemp(templ.data());
        report = (dir / "report.rpx").string();
        std::ofstream(report, std::ios::binary) << benchreport::Report200();
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// ---- Benchmarks ---------------------------------------------------------------------

void BM_FirstPageVsMinimalWindow(benchmark::State& state) {
    BenchFolder folder;
    const fs::path kept = fs::current_path();
    fs::current_path(folder.dir);
    std::vector<double> viewer, window;
    bool failed = false;
    for (auto _ : state) {
        // Alternate the order so that neither always runs on a warmer cache.
        const bool windowFirst = viewer.size() % 2 == 0;
        if (windowFirst) window.push_back(TimeChild({"--first-paint-window"}));
        viewer.push_back(TimeChild({"--first-page-viewer", folder.report}));
        if (!windowFirst) window.push_back(TimeChild({"--first-paint-window"}));
        failed = failed || viewer.back() < 0 || window.back() < 0;
        state.SetIterationTime(viewer.back() / 1000.0);
    }
    fs::current_path(kept);
    if (failed) state.SkipWithError("a child process failed");
    const double v = Median(viewer), w = Median(window);
    state.counters["viewer_ms"] = v;
    state.counters["window_ms"] = w;
    state.counters["ratio"] = w > 0 ? v / w : 0;
}
BENCHMARK(BM_FirstPageVsMinimalWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

PageModel LayOutWith(const TextMeasurer& measurer) {
    XMLParseResult result;
    XMLNode root = BuildXmlTree(benchreport::Report200(), "report", &result);
    ReportRenderer renderer(ViewerSettings(), measurer);
    return renderer.Layout(root);
}

void BM_LayoutQtVsFixedMeasurer(benchmark::State& state) {
    XMLParseResult result;
    XMLNode root = BuildXmlTree(benchreport::Report200(), "report", &result);
    std::vector<double> qt, fixed;
    for (auto _ : state) {
        FixedWidthMeasurer f;
        Stopwatch watch;
        {
            ReportRenderer renderer(ViewerSettings(), f);
            benchmark::DoNotOptimize(renderer.Layout(root).pages.size());
        }
        fixed.push_back(watch.Milliseconds());
        // A fresh measurer each time, as the viewer measures one report per run.
        QtTextMeasurer device;
        CachedMeasurer q(device);
        watch.Restart();
        {
            ReportRenderer renderer(ViewerSettings(), q);
            benchmark::DoNotOptimize(renderer.Layout(root).pages.size());
        }
        qt.push_back(watch.Milliseconds());
        state.SetIterationTime(qt.back() / 1000.0);
    }
    const double a = Median(qt), b = Median(fixed);
    state.counters["qt_ms"] = a;
    state.counters["fixed_ms"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_LayoutQtVsFixedMeasurer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// What a plain program holds to draw the report: its fonts, pens and texts
// ready in Qt's own types, one list of drawing steps per page.
struct PlainStep {
    enum Kind { Fill, Line, Text } kind;
    QRectF rect;
    QLineF line;
    QColor color;
    double penWidth = 0;
    int font = -1;
    QPointF at;
    QString text;
};

QColor Bgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

struct PlainDocument {
    std::vector<PageFont> fonts;
    std::vector<std::vector<PlainStep>> pages;
};

PlainDocument PlainStepsOf(const PageModel& model, double dpi) {
    PlainDocument doc;
    for (const Page& page : model.pages) {
        std::vector<PlainStep> steps;
        for (const PageItem& item : page.items) {
            PlainStep s{};
            if (const auto* f = std::get_if<PageFill>(&item)) {
                s.kind = PlainStep::Fill;
                s.rect = QRectF(f->x * dpi, f->y * dpi, f->w * dpi, f->h * dpi);
                s.color = Bgr(f->color);
            } else if (const auto* l = std::get_if<PageLine>(&item)) {
                s.kind = PlainStep::Line;
                s.line = QLineF(l->x1 * dpi, l->y1 * dpi, l->x2 * dpi, l->y2 * dpi);
                s.color = Bgr(l->color);
                s.penWidth = std::max(l->width * dpi, 1.0);
            } else if (const auto* t = std::get_if<PageText>(&item)) {
                s.kind = PlainStep::Text;
                auto it = std::find(doc.fonts.begin(), doc.fonts.end(), t->font);
                if (it == doc.fonts.end()) it = doc.fonts.insert(doc.fonts.end(), t->font);
                s.font = static_cast<int>(it - doc.fonts.begin());
                s.at = QPointF(t->x * dpi, t->y * dpi);
                s.text = ToQString(t->text);
            } else {
                continue;
            }
            steps.push_back(std::move(s));
        }
        doc.pages.push_back(std::move(steps));
    }
    return doc;
}

// The plain program: a QPdfWriter, and every step drawn straight.
bool PlainPdf(const PlainDocument& doc, const PageModel& model, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(model.pageWidth, model.pageHeight), QPageSize::Inch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double scale = 600.0 / writer.logicalDpiY();
    std::vector<QFont> fonts;
    for (PageFont f : doc.fonts) {
        f.size *= scale;
        fonts.push_back(PageQFont(f));
    }
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) writer.newPage();
        int font = -1;
        for (const PlainStep& s : doc.pages[p]) {
            switch (s.kind) {
                case PlainStep::Fill: painter.fillRect(s.rect, s.color); break;
                case PlainStep::Line: {
                    QPen pen(s.color);
                    pen.setWidthF(s.penWidth);
                    pen.setCapStyle(Qt::SquareCap);
                    painter.setPen(pen);
                    painter.drawLine(s.line);
                    break;
                }
                case PlainStep::Text:
                    if (s.font != font) painter.setFont(fonts[s.font]);
                    font = s.font;
                    painter.setPen(Qt::black);
                    painter.drawText(s.at, s.text);
                    break;
            }
        }
    }
    return painter.end();
}

void BM_PdfSaveVsPlainWriter(benchmark::State& state) {
    BenchFolder folder;
    const PageModel model = LayOutWith(ReportMeasurer());
    const PlainDocument plain = PlainStepsOf(model, 600);
    const std::string ours = (folder.dir / "ours.pdf").string();
    const QString theirs = ToQPath((folder.dir / "plain.pdf").string());
    std::vector<double> saved, reference;
    bool failed = false;
    for (auto _ : state) {
        reference.push_back(benchmain::MillisecondsOf([&] { failed = !PlainPdf(plain, model, theirs) || failed; }));
        saved.push_back(
            benchmain::MillisecondsOf([&] { failed = !SavePageModelAs(model, ours, "Season Statistics") || failed; }));
        state.SetIterationTime(saved.back() / 1000.0);
    }
    if (failed) state.SkipWithError("a PDF could not be written");
    const double s = Median(saved), r = Median(reference);
    state.counters["save_ms"] = s;
    state.counters["plain_ms"] = r;
    state.counters["ratio"] = r > 0 ? s / r : 0;
    state.counters["pages"] = static_cast<double>(model.pages.size());
}
BENCHMARK(BM_PdfSaveVsPlainWriter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A report of `fonts` lines, each a text in a font of its own: its own
// name, which no installed face has (so Qt finds each a stand-in), with
// sizes and styles mixed as well. Names start with `run`, so that no run
// meets the fonts of a run before it in Qt's caches.
std::string ManyFontNamesReport(int run, int fonts) {
    std::string xml = "<report>";
    for (int i = 0; i < fonts; ++i) {
        xml += "<text font=\"Face " + std::to_string(run) + "-" + std::to_string(i) + "\" size=\"" +
               std::to_string(8 + i % 5) + "\"";
        if (i % 2) xml += " bold";
        if (i / 2 % 2) xml += " italic";
        xml += " text=\"Line " + std::to_string(i) + " of the report\"/>";
    }
    return xml + "</report>";
}

// The time per text of the layout (as the viewer lays out: the reference
// device behind the measurement cache) and of the PDF save of its pages, for
// reports of 2,000 to 16,000 distinct font names, each run beside a report
// half as large (in alternating order, so that a busy machine slows both):
// "layout_growth" and "save_growth" are the median over the runs of the time
// per text over that of the smaller report. Were the fonts measured or drawn
// kept alive all at once, Qt's font cache would look at every one of them for
// each new font, and the time per text would double with the fonts. Goal:
// growth at most 1.3 for both.
struct ManyFontsTimes {
    double layout = 0;  // seconds
    double save = 0;
};

// Lays out and saves as PDF a report of `fonts` fonts new to the process.
ManyFontsTimes LayOutAndSaveManyFonts(int fonts, const std::string& pdf, bool& failed) {
    static int runs = 0;
    XMLParseResult result;
    const XMLNode root = BuildXmlTree(ManyFontNamesReport(++runs, fonts), "report", &result);
    // A fresh measurer each time, kept through the save as the viewer keeps
    // its own.
    QtTextMeasurer device;
    CachedMeasurer measurer(device);
    PageModel model;
    ManyFontsTimes times;
    times.layout = benchmain::SecondsOf([&] {
        ReportRenderer renderer(ViewerSettings(), measurer);
        model = renderer.Layout(root);
    });
    times.save = benchmain::SecondsOf([&] { failed = !SavePageModelAs(model, pdf, "Fonts") || failed; });
    return times;
}

void BM_ManyFontNames(benchmark::State& state) {
    const int fonts = static_cast<int>(state.range(0));
    BenchFolder folder;
    const std::string pdf = (folder.dir / "fonts.pdf").string();
    std::vector<double> layout, save, layoutGrowth, saveGrowth;
    bool failed = false;
    int iteration = 0;
    for (auto _ : state) {
        const auto [large, half] = benchmain::TimedBesideReference(
            iteration++, [&](int n) { return LayOutAndSaveManyFonts(n, pdf, failed); }, fonts, fonts / 2);
        layout.push_back(large.layout * 1e6 / fonts);
        save.push_back(large.save * 1e6 / fonts);
        layoutGrowth.push_back(large.layout / half.layout / 2);
        saveGrowth.push_back(large.save / half.save / 2);
        state.SetIterationTime(large.layout + large.save);
    }
    if (failed) state.SkipWithError("a PDF could not be written");
    state.counters["layout_us_per_text"] = Median(layout);
    state.counters["save_us_per_text"] = Median(save);
    state.counters["layout_growth"] = Median(layoutGrowth);
    state.counters["save_growth"] = Median(saveGrowth);
}
BENCHMARK(BM_ManyFontNames)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--first-paint-window") == 0) return ChildMinimalWindow(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--first-page-viewer") == 0) return ChildViewer(argv[2]);
    // Children inherit the platform: offscreen unless one was chosen.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchmain::RunThen(argc, argv, nullptr);
}
