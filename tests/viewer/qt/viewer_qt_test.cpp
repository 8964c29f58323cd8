// The viewer's Qt layer: measuring on the reference device, the settings and
// images dialogs with "Vistrel.ini", the preview's saves and keys, a PDF whose
// text is read back, and the keyboard rules of every window.
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/Pictures.h"
#include "platform/core/ScriptedDialogs.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/RefusedPictures.h"
#include "tests/support/ShownText.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/StoredPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/qt/EveryViewerWindow.h"
#include "viewer/HtmlExport.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"
#include "viewer/qt/PageView.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformImages.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"
#include "viewer/qt/WindowCaption.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QColorSpace>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vistrel;

namespace {

// Runs action on the next modal dialog once it is shown (never blocks a test:
// a dialog that does not appear within a second is left to the test's own
// checks).
void OnNextModal(std::function<void(QWidget*)> action, int triesLeft = 100) {
    QTimer::singleShot(10, [action, triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else if (triesLeft > 0)
            OnNextModal(action, triesLeft - 1);
    });
}

// A control of a form by its object name; the test fails when the form has
// none of that name.
template <class Widget>
Widget* Control(const QObject& form, const char* name) {
    Widget* control = form.findChild<Widget*>(name);
    if (control == nullptr) ADD_FAILURE() << "no control " << name;
    return control;
}

std::string Ini(const std::string& key, const std::string& def = "<none>") {
    return platform::IniReadString(ViewerIniPath(), "Vistrel", key, def);
}

// Every test runs in its own current directory (the viewer's INI lives
// there), with scripted message boxes and file dialogs.
struct ViewerQt : ::testing::Test {
    fs::path oldDir;
    // Removed, with all in it, after TearDown has left it.
    testsupport::TempFolder folder{"vistrel-qt-"};
    fs::path dir = folder.path();
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs files;
    std::unique_ptr<ScopedMessageBoxes> scopedBoxes;
    std::unique_ptr<ScopedFileDialogs> scopedFiles;

    // The layout of a report (at "<name>.rpx" in the test's folder) that
    // shows the picture file alone, then the text "after" when after is set.
    PageModel LayOutPicture(const std::string& picture, const char* name, bool after = false) {
        const std::string report = (dir / (std::string(name) + ".rpx")).string();
        testsupport::WriteBytes(report, "<report><image src=\"" + picture + "\" h=\"1\"/>" +
                                            (after ? "<text text=\"after\"/>" : "") + "</report>");
        TformRave rave;
        return rave.LayoutReport(report);
    }

    void SetUp() override {
        oldDir = fs::current_path();
        fs::current_path(dir);
        scopedBoxes = std::make_unique<ScopedMessageBoxes>(&boxes);
        scopedFiles = std::make_unique<ScopedFileDialogs>(&files);
    }
    void TearDown() override {
        scopedFiles.reset();
        scopedBoxes.reset();
        fs::current_path(oldDir);
    }
    std::string CopyBoxScore() {
        const fs::path target = dir / "game.box";
        fs::copy_file(fs::path(MOXTN_TESTDATA_DIR) / "viewer" / "boxscore.box", target);
        return target.string();
    }
};

}  // namespace

TEST(QtMeasurer, MeasuresOnTheReferenceDevice) {
    QtTextMeasurer m;
    PageFont arial;
    PageFont narrow;
    narrow.name = "Arial Narrow";
    PageFont bold = arial;
    bold.bold = true;
    const std::string text = "Riverton University 6-3 6-4";
    const double w = m.TextWidth(arial, text);
    // 27 characters of a 10-point sans face: about 1.8 inches.
    EXPECT_GT(w, 1.3);
    EXPECT_LT(w, 2.3);
    EXPECT_LT(m.TextWidth(narrow, text), w * 0.9);
    EXPECT_GE(m.TextWidth(bold, text), w);
    EXPECT_GT(m.TextWidth(arial, "WWWW"), m.TextWidth(arial, "iiii"));
    EXPECT_EQ(m.TextWidth(arial, ""), 0.0);
    // Line height about 1.15 times the size, ascent below it.
    EXPECT_NEAR(m.LineHeight(arial), 10 * 1.15 / 72, 0.03);
    EXPECT_LT(m.Ascent(arial), m.LineHeight(arial));
    // The same answer every time (cached metrics).
    EXPECT_EQ(m.TextWidth(arial, text), w);
    EXPECT_EQ(QFontInfo(PageQFont(narrow)).family(), "Liberation Sans Narrow");
}

// The measurer holds the metrics of its last fonts only, and measures a font
// it let go as it measured it before.
TEST(QtMeasurer, HoldsTheLastFontsOnlyAndMeasuresAFontAgainAlike) {
    QtTextMeasurer m;
    const std::size_t count = 3 * QtTextMeasurer::kHeldFontMetrics;
    std::vector<PageFont> fonts(count);
    struct Measured {
        double width, ascent, lineHeight;
        bool operator==(const Measured&) const = default;
    };
    std::vector<Measured> first;
    for (std::size_t i = 0; i < count; ++i) {
        fonts[i].name = i % 2 ? "Face " + std::to_string(i) : "Times New Roman";
        fonts[i].size = 6 + static_cast<double>(i) / 4;
        fonts[i].italic = i % 3 == 0;
        first.push_back({m.TextWidth(fonts[i], "Riverton 6-3"), m.Ascent(fonts[i]), m.LineHeight(fonts[i])});
        EXPECT_LE(m.HeldFonts(), QtTextMeasurer::kHeldFontMetrics);
    }
    EXPECT_GT(first.back().width, first.front().width);
    for (std::size_t i = count; i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ((Measured{m.TextWidth(fonts[i], "Riverton 6-3"), m.Ascent(fonts[i]), m.LineHeight(fonts[i])}),
                  first[i]);
    }
    EXPECT_EQ(m.HeldFonts(), QtTextMeasurer::kHeldFontMetrics);
}

TEST_F(ViewerQt, PdfOfABoxScoreHoldsItsText) {
    TformRave rave;
    PageModel model = rave.LayoutReport(CopyBoxScore());
    EXPECT_EQ(rave.PreviewCaption(), "State College at Riverton University");
    ASSERT_EQ(model.pages.size(), 2u);
    const std::string pdf = (dir / "game.pdf").string();
    ASSERT_TRUE(SavePageModelAs(model, pdf, "Box score"));
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::string txt = (dir / "game.txt").string();
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    const std::string text = testsupport::ReadBytes(txt);
    for (const char* expected :
         {"State College at Riverton University", "Riverton 5, State 2", "1. Anna Smith (RU) d. Beth Jones (SC)",
          "10-8", "Attendance: 125", "Second page body"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Two pages: pdftotext ends each with a form feed; the titles repeat.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    EXPECT_EQ(text.find("Riverton 5, State 2", text.find('\f')) != std::string::npos, true);
}

TEST_F(ViewerQt, MissingReportShowsParserMessageAndOneEmptyPage) {
    TformRave rave;
    PageModel model = rave.LayoutReport((dir / "nothere.box").string());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Error: File not found"), std::string::npos);
    EXPECT_EQ(boxes.Calls()[0].caption, "XML Parsing error");
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].items.empty());
}

TEST_F(ViewerQt, SettingsDialogOkSavesCancelDoesNot) {
    TformRave rave;
    EXPECT_EQ(Control<QLineEdit>(rave, "edMarginLeft")->text(), "0.50");
    EXPECT_TRUE(Control<QCheckBox>(rave, "cbRvShading")->isChecked());

    OnNextModal([&](QWidget*) {
        Control<QLineEdit>(rave, "edMarginLeft")->setText("0.80");
        Control<QPushButton>(rave, "btnCancel")->click();
    });
    rave.ShowSettings();
    EXPECT_FALSE(fs::exists(dir / "Vistrel.ini"));

    OnNextModal([&](QWidget*) {
        EXPECT_EQ(Control<QLineEdit>(rave, "edMarginLeft")->text(), "0.50");  // read again when shown
        Control<QLineEdit>(rave, "edMarginLeft")->setText("0.80");
        Control<QCheckBox>(rave, "cbRvShading")->setChecked(false);
        Control<QPushButton>(rave, "btnOk")->click();
    });
    rave.ShowSettings();
    EXPECT_EQ(Ini("MarginLeft"), "0.80");
    EXPECT_EQ(Ini("ShadeEnabled"), "0");
    EXPECT_EQ(Ini("ShadePct"), "10");
    EXPECT_EQ(Ini("ImageDir"), "<none>");
    // A new renderer form reads what was saved.
    TformRave next;
    EXPECT_EQ(Control<QLineEdit>(next, "edMarginLeft")->text(), "0.80");
    EXPECT_FALSE(Control<QLineEdit>(next, "edShadePct")->isEnabled());
}

// Enter in a dialog presses its default button, as in every other dialog,
// at each opening: the settings window opens with the focus on the first
// margin, where Enter presses OK (it opened on "Change font", where Enter
// opened the font dialog); in the images window Enter presses Done (it had
// no default button, and Enter opened the file chooser of "Select").
TEST_F(ViewerQt, EnterInEachDialogPressesItsDefaultButton) {
    TformRave rave;
    TformImages images;
    const struct {
        const char* window;
        const char* opensOn;  // the control focused at the opening; "" for any
        const char* typedInto;  // the edit typed into, then Enter
        const char* box;  // checked first, to enable the edit; "" for none
        const char* key;  // written by the default button
        std::function<void()> show;
        const QDialog& dialog;
    } cases[] = {
        {"Report viewer settings", "edMarginLeft", "edMarginLeft", "", "MarginLeft", [&] { rave.ShowSettings(); },
         rave},
        {"Report images", "", "edHeight1", "cbEnabled1", "Image1Height", [&] { images.ShowImagesDialog(rave); },
         images},
    };
    for (const auto& c : cases) {
        for (const char* opening : {"first opening", "second opening"}) {
            SCOPED_TRACE(std::string(c.window) + ", " + opening);
            QString focused;
            QStringList othersAsked;
            files.Clear();
            // Any other window asked for while the dialog is open (the font
            // dialog) is noted and closed.
            QTimer watch;
            watch.setInterval(20);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget* other = QApplication::activeModalWidget();
                if (other != nullptr && other != &c.dialog) {
                    othersAsked << other->windowTitle();
                    other->close();
                }
            });
            watch.start();
            OnNextModal([&](QWidget* modal) {
                // The window's own focus child: the offscreen platform may not
                // have activated the window yet when it is first shown.
                QWidget* focus = modal->focusWidget();
                focused = focus != nullptr ? focus->objectName() : QString();
                if (*c.box != '\0') Control<QCheckBox>(*modal, c.box)->setChecked(true);
                auto* edit = Control<QLineEdit>(*modal, c.typedInto);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, "0.75");
                QTest::keyClick(edit, Qt::Key_Return);
                if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
            });
            c.show();
            if (*c.opensOn != '\0') {
                EXPECT_EQ(focused.toStdString(), c.opensOn);
            }
            EXPECT_TRUE(othersAsked.isEmpty()) << othersAsked.join(", ").toStdString();
            EXPECT_TRUE(files.Calls().empty());
            EXPECT_EQ(c.dialog.result(), QDialog::Accepted);
            EXPECT_EQ(Ini(c.key), "0.75");  // saved by the default button
        }
    }
}

TEST_F(ViewerQt, FormWithoutControlsRendersWithSavedSettingsAndBuildsThemForTheDialog) {
    TformRave saved;
    Control<QLineEdit>(saved, "edMarginLeft")->setText("0.80");
    Control<QLineEdit>(saved, "edPenWidth")->setText("-3");
    Control<QCheckBox>(saved, "cbRvShading")->setChecked(false);
    saved.image1 = "logo.bmp";
    Control<QPushButton>(saved, "btnApply")->click();

    TformRave rave(nullptr, TformRave::Controls::OnDemand);
    EXPECT_EQ(rave.findChild<QLineEdit*>("edMarginLeft"), nullptr);
    const ViewerSettings want = saved.CurrentSettings();
    const ViewerSettings have = rave.CurrentSettings();
    EXPECT_EQ(have.marginLeft, "0.80");
    EXPECT_EQ(have.penWidth, want.penWidth);
    EXPECT_EQ(have.shadeEnabled, want.shadeEnabled);
    EXPECT_EQ(have.fontName, want.fontName);
    EXPECT_EQ(have.image1, "logo.bmp");
    EXPECT_EQ(have.RenderShadePct(), 0);
    EXPECT_EQ(have.RenderPenWidth(), want.RenderPenWidth());
    // The image fields as they stand now count, as with controls.
    rave.image2 = "crest.bmp";
    EXPECT_EQ(rave.CurrentSettings().image2, "crest.bmp");

    OnNextModal([&](QWidget*) {
        ASSERT_NE(rave.findChild<QLineEdit*>("edMarginLeft"), nullptr);
        EXPECT_EQ(Control<QLineEdit>(rave, "edMarginLeft")->text(), "0.80");
        EXPECT_FALSE(Control<QLineEdit>(rave, "edShadePct")->isEnabled());
        Control<QLineEdit>(rave, "edMarginTop")->setText("0.30");
        Control<QPushButton>(rave, "btnOk")->click();
    });
    rave.ShowSettings();
    EXPECT_EQ(Ini("MarginTop"), "0.30");
    EXPECT_EQ(Ini("MarginLeft"), "0.80");
}

TEST_F(ViewerQt, ShadingBoxEnablesPercentEditAndApplySaves) {
    TformRave rave;
    Control<QCheckBox>(rave, "cbRvShading")->setChecked(false);
    EXPECT_FALSE(Control<QLineEdit>(rave, "edShadePct")->isEnabled());
    Control<QCheckBox>(rave, "cbRvShading")->setChecked(true);
    EXPECT_TRUE(Control<QLineEdit>(rave, "edShadePct")->isEnabled());
    Control<QLineEdit>(rave, "edPenWidth")->setText("-3");
    Control<QPushButton>(rave, "btnApply")->click();
    EXPECT_EQ(Ini("PenWidth"), "-3");
    EXPECT_EQ(Ini("Enabled"), "1");
}

TEST_F(ViewerQt, SelectingAnImageWritesItsFolderAtOnce) {
    fs::create_directories(dir / "pics");
    const std::string pic = (dir / "pics" / "logo.jpg").string();
    std::ofstream(pic) << "x";
    TformRave rave;
    TformImages images;
    files.Answer(pic);
    OnNextModal([&](QWidget*) {
        images.btnSelect1Click();
        EXPECT_TRUE(Control<QCheckBox>(images, "cbEnabled1")->isChecked());
        EXPECT_TRUE(Control<QLineEdit>(images, "edImage1")->isEnabled());
        Control<QPushButton>(images, "btnCancel")->click();
    });
    images.ShowImagesDialog(rave);
    ASSERT_EQ(files.Calls().size(), 1u);
    EXPECT_EQ(files.Calls()[0].request.title, "Select image");
    EXPECT_EQ(files.Calls()[0].request.initialDir, ".");
    EXPECT_TRUE(files.Calls()[0].request.fileMustExist);
    // Cancelled: the folder stays written, the image is not taken.
    EXPECT_EQ(Ini("ImageDir"), (dir / "pics").string());
    EXPECT_EQ(rave.imageDir, (dir / "pics").string());
    EXPECT_EQ(rave.image1, "");
    EXPECT_FALSE(rave.image1Enabled);
    EXPECT_EQ(Ini("Image1"), "<none>");
}

TEST_F(ViewerQt, ImagesDoneSavesEverySettingTypedSoFar) {
    TformRave rave;
    Control<QLineEdit>(rave, "edMarginTop")->setText("0.90");  // typed in the still-open settings dialog
    TformImages images;
    OnNextModal([&](QWidget*) {
        EXPECT_FALSE(Control<QLineEdit>(images, "edImage2")->isEnabled());
        Control<QCheckBox>(images, "cbEnabled2")->setChecked(true);
        EXPECT_TRUE(Control<QLineEdit>(images, "edImage2")->isEnabled());
        Control<QLineEdit>(images, "edImage2")->setText("/pics/left.bmp");
        Control<QLineEdit>(images, "edHeight2")->setText("1.25");
        Control<QPushButton>(images, "btnDone")->click();
    });
    images.ShowImagesDialog(rave);
    EXPECT_EQ(rave.image2, "/pics/left.bmp");
    EXPECT_TRUE(rave.image2Enabled);
    EXPECT_EQ(Ini("Image2"), "/pics/left.bmp");
    EXPECT_EQ(Ini("Image2Height"), "1.25");
    EXPECT_EQ(Ini("Image2Enabled"), "1");
    EXPECT_EQ(Ini("MarginTop"), "0.90");
}

// Every writer of "Vistrel.ini" writes only the keys changed here since the
// settings were read: another program's save of the others (a second
// viewer's settings, moxtn's "Enabled"), made while this one was open,
// stands. The file holds every key before, as after a first save.
TEST_F(ViewerQt, EverySettingsWriterLeavesAnotherProgramsSaveOfAKeyItDidNotChange) {
    ASSERT_TRUE(SaveViewerSettings(ViewerIniPath(), ViewerSettings()));
    ASSERT_TRUE(SaveViewerImageDir(ViewerIniPath(), "."));
    fs::create_directories(dir / "pics");
    const std::string pic = (dir / "pics" / "logo.jpg").string();
    std::ofstream(pic) << "x";
    const struct {
        const char* what;
        std::function<void(TformRave&)> write;  // this viewer's write after the other's save
        const char* key;  // the key it changed
        std::string value;
    } writers[] = {
        {"settings, OK",
         [&](TformRave& rave) {
             OnNextModal([&](QWidget*) {
                 Control<QLineEdit>(rave, "edMarginLeft")->setText("0.80");
                 Control<QPushButton>(rave, "btnOk")->click();
             });
             rave.ShowSettings();
         },
         "MarginLeft", "0.80"},
        {"settings, Apply",
         [](TformRave& rave) {
             Control<QLineEdit>(rave, "edMarginTop")->setText("0.30");
             Control<QPushButton>(rave, "btnApply")->click();
         },
         "MarginTop", "0.30"},
        {"images, Done",
         [](TformRave& rave) {
             TformImages images;
             OnNextModal([&](QWidget*) {
                 Control<QCheckBox>(images, "cbEnabled1")->setChecked(true);
                 Control<QPushButton>(images, "btnDone")->click();
             });
             images.ShowImagesDialog(rave);
         },
         "Image1Enabled", "1"},
        {"images, an image selected",
         [&](TformRave& rave) {
             TformImages images;
             files.Answer(pic);
             OnNextModal([&](QWidget*) {
                 images.btnSelect2Click();
                 Control<QPushButton>(images, "btnCancel")->click();
             });
             images.ShowImagesDialog(rave);
         },
         "ImageDir", (dir / "pics").string()},
    };
    const std::pair<const char*, const char*> theirs[] = {
        {"FontName", "Times New Roman"}, {"ShadePct", "20"}, {"Enabled", "0"}, {"Image2", "/their/left.bmp"}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        TformRave rave;  // reads the settings
        for (const auto& [key, value] : theirs)
            ASSERT_TRUE(platform::IniWriteString(ViewerIniPath(), "Vistrel", key, value));
        w.write(rave);
        for (const auto& [key, value] : theirs) EXPECT_EQ(Ini(key), value) << key;
        EXPECT_EQ(Ini(w.key), w.value);
        ASSERT_TRUE(SaveViewerSettings(ViewerIniPath(), ViewerSettings()));
    }
}

// Every way the user sets a key of "Vistrel.ini": this viewer reads a value,
// another program saves another, this viewer's user sets the key back to the
// value read (a field retyped, a box clicked off and on, an image chosen)
// and confirms. What the user set stands.
TEST_F(ViewerQt, AChoiceEqualToWhatThisViewerReadIsWrittenOverAnotherProgramsSave) {
    fs::create_directories(dir / "pics");
    const std::string pics = (dir / "pics").string();
    const std::string pic = pics + "/logo.jpg";
    std::ofstream(pic) << "x";
    const auto retype = [](QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    struct Choice {
        const char* what;
        const char* key;
        std::string mine;  // what this viewer reads first and sets again
        std::string theirs;  // what the other program saves meanwhile
        // This viewer's user sets the key; theirs() saves the other's value
        // while the dialog is open.
        std::function<void(TformRave&, const std::function<void()>& theirs)> set;
    };
    // The images dialog shown, pic chosen with select, the dialog closed
    // with button.
    const auto chooseImage = [&](void (TformImages::*select)(), const char* button) {
        return [&, select, button](TformRave& rave, const std::function<void()>& theirs) {
            TformImages images;
            files.Answer(pic);
            OnNextModal([&](QWidget*) {
                theirs();
                (images.*select)();
                Control<QPushButton>(images, button)->click();
            });
            images.ShowImagesDialog(rave);
        };
    };
    const std::vector<Choice> choices = {
        {"a margin retyped in the settings, OK", "MarginLeft", "0.60", "0.70",
         [&](TformRave& rave, const std::function<void()>& theirs) {
             OnNextModal([&](QWidget*) {
                 theirs();
                 retype(Control<QLineEdit>(rave, "edMarginLeft"), "0.60");
                 Control<QPushButton>(rave, "btnOk")->click();
             });
             rave.ShowSettings();
         }},
        {"the pen width retyped in the settings, Apply", "PenWidth", "2", "3",
         [&](TformRave& rave, const std::function<void()>& theirs) {
             theirs();
             retype(Control<QLineEdit>(rave, "edPenWidth"), "2");
             Control<QPushButton>(rave, "btnApply")->click();
         }},
        {"shading clicked off and on in the settings, OK", "ShadeEnabled", "1", "0",
         [&](TformRave& rave, const std::function<void()>& theirs) {
             OnNextModal([&](QWidget*) {
                 theirs();
                 Control<QCheckBox>(rave, "cbRvShading")->click();
                 Control<QCheckBox>(rave, "cbRvShading")->click();
                 Control<QPushButton>(rave, "btnOk")->click();
             });
             rave.ShowSettings();
         }},
        {"an image height retyped in the images dialog, Done", "Image1Height", "1.25", "1.5",
         [&](TformRave& rave, const std::function<void()>& theirs) {
             TformImages images;
             OnNextModal([&](QWidget*) {
                 theirs();
                 retype(Control<QLineEdit>(images, "edHeight1"), "1.25");
                 Control<QPushButton>(images, "btnDone")->click();
             });
             images.ShowImagesDialog(rave);
         }},
        {"an image chosen again in the images dialog, Done", "Image1", pic, "/their/logo.jpg",
         chooseImage(&TformImages::btnSelect1Click, "btnDone")},
        {"an image chosen in the folder read (its folder written at once)", "ImageDir", pics, "/their",
         chooseImage(&TformImages::btnSelect2Click, "btnCancel")},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        ViewerSettings drawn;  // both images drawn: their fields take typing
        drawn.image1Enabled = drawn.image2Enabled = true;
        ASSERT_TRUE(SaveViewerSettings(ViewerIniPath(), drawn));
        ASSERT_TRUE(platform::IniWriteString(ViewerIniPath(), "Vistrel", c.key, c.mine));
        TformRave rave;  // reads the settings
        c.set(rave, [&] { ASSERT_TRUE(platform::IniWriteString(ViewerIniPath(), "Vistrel", c.key, c.theirs)); });
        EXPECT_EQ(Ini(c.key), c.mine);
    }
}

TEST_F(ViewerQt, PreviewSavesHtmlAndPdfAndReportsFailure) {
    TformRave rave;
    ReportPreview preview(rave.LayoutReport(CopyBoxScore()), "Box");
    EXPECT_EQ(preview.CurrentPage(), 0);
    preview.ShowPage(5);
    EXPECT_EQ(preview.CurrentPage(), 1);

    files.Answer((dir / "out.HTM").string());
    preview.SaveReport();
    ASSERT_EQ(files.Calls().size(), 1u);
    EXPECT_EQ(files.Calls()[0].request.defaultExt, "pdf");
    EXPECT_NE(testsupport::ReadBytes((dir / "out.HTM").string()).find("Attendance: 125"), std::string::npos);

    files.Answer((dir / "out.pdf").string());
    preview.SaveReport();
    EXPECT_GT(fs::file_size(dir / "out.pdf"), 1000u);
    EXPECT_TRUE(boxes.Texts().empty());

    const std::string missing = (dir / "no" / "such" / "x.pdf").string();
    EXPECT_FALSE(preview.SaveReportTo(missing));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot write the file " + missing + ": folder does not exist."});

    // A full disk, a read-only folder, a folder the user may not write to:
    // the message names the file and the reason, and the old file stays.
    for (const int err : {ENOSPC, EROFS, EACCES}) {
        for (const char* name : {"out.pdf", "out.HTM"}) {
            const std::string path = (dir / name).string();
            SCOPED_TRACE(path + ", " + platform::SaveErrorText(err));
            const std::string before = testsupport::ReadBytes(path);
            boxes.Clear();
            platform::SimulateSaveFailures(1, err);
            EXPECT_FALSE(preview.SaveReportTo(path));
            platform::SimulateSaveFailures(0);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot write the file " + path + ": " +
                                                              platform::SaveErrorText(err) + "."});
            EXPECT_EQ(testsupport::ReadBytes(path), before);
        }
    }
}

// A report of `pages` pages, each begun by a page element repeating the titles.
std::string PagedReport(int pages) {
    std::string xml = "<report>\n  <titles><title bold caption text=\"Paged Report\"/></titles>\n";
    for (int p = 0; p < pages; ++p) {
        if (p > 0) xml += "  <page titles/>\n";
        for (int r = 0; r < 5; ++r)
            xml += "  <text text=\"Line " + std::to_string(r) + " of page " + std::to_string(p + 1) + "\"/>\n";
    }
    return xml + "</report>\n";
}

// Pixels of an image darker than mid grey.
int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

QString PageCountText(const ReportPreview& preview) {
    for (const QLabel* label : preview.findChildren<QLabel*>())
        if (label->text().startsWith("Page ")) return label->text();
    return QString();
}

TEST_F(ViewerQt, PreviewShowsTheFirstPageBeforeTheRestIsLaidOut) {
    const std::string file = (dir / "paged.rpx").string();
    testsupport::WriteBytes(file, PagedReport(30));
    ReportRenderer whole(ViewerSettings(), ReportMeasurer());
    const PageModel expected = whole.LayoutFile(file, {});
    ASSERT_EQ(expected.pages.size(), 30u);

    ReportRenderer renderer(ViewerSettings(), ReportMeasurer());
    renderer.fileName = file;
    TRvSystem rv;
    ConfigureReportSystem(rv, "Velmora report", false, false, PreviewScreen());
    rv.OnPrint = [&](LayoutCanvas& sender) { renderer.rvOnPrintFirstPage(sender); };
    rv.OnPrintMore = [&](LayoutCanvas&) { return renderer.LayoutNextPage(); };
    renderer.rvSystem = &rv;
    {
        ReportPreview preview(rv, ReportMeasurer());
        // Page 1 is drawn with only the second page begun.
        EXPECT_FALSE(preview.LayoutDone());
        EXPECT_EQ(preview.ModelSoFar().pages.size(), 2u);
        EXPECT_EQ(preview.windowTitle(), "Paged Report");
        EXPECT_EQ(PageCountText(preview), "Page 1 of 1+");
        PageView* view = preview.findChild<PageView*>("pageView");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->PageIndex(), 0);
        EXPECT_GT(InkPixels(view->grab().toImage()), 0);
        // Going to a page lays out as far as that page.
        preview.ShowPage(3);
        EXPECT_EQ(preview.CurrentPage(), 3);
        EXPECT_EQ(view->PageIndex(), 3);
        EXPECT_EQ(preview.ModelSoFar().pages.size(), 5u);
        EXPECT_EQ(PageCountText(preview), "Page 4 of 4+");
        // The rest follows while the event loop runs.
        for (int i = 0; i < 1000 && !preview.LayoutDone(); ++i) QCoreApplication::processEvents();
        ASSERT_TRUE(preview.LayoutDone());
        EXPECT_EQ(PageCountText(preview), "Page 4 of 30");
        EXPECT_EQ(preview.ModelSoFar().Dump(), expected.Dump());
    }
    // Saving needs every page: it finishes the layout first.
    ReportRenderer again(ViewerSettings(), ReportMeasurer());
    again.fileName = file;
    rv.OnPrint = [&](LayoutCanvas& sender) { again.rvOnPrintFirstPage(sender); };
    rv.OnPrintMore = [&](LayoutCanvas&) { return again.LayoutNextPage(); };
    ReportPreview preview(rv, ReportMeasurer());
    ASSERT_FALSE(preview.LayoutDone());
    ASSERT_TRUE(preview.SaveReportTo((dir / "paged.html").string()));
    EXPECT_TRUE(preview.LayoutDone());
    EXPECT_NE(testsupport::ReadBytes((dir / "paged.html").string()).find("Line 4 of page 30"), std::string::npos);
    EXPECT_EQ(preview.Model().Dump(), expected.Dump());
}

TEST_F(ViewerQt, PageViewShowsThePageAtTheZoom) {
    const std::string file = (dir / "paged.rpx").string();
    testsupport::WriteBytes(file, PagedReport(3));
    TformRave rave;
    ReportPreview preview(rave.LayoutReport(file), "Paged");
    const PageModel& model = preview.Model();
    PageView* view = preview.findChild<PageView*>("pageView");
    ASSERT_NE(view, nullptr);
    const struct { int page, zoom; } kCases[] = {{0, 100}, {2, 50}, {1, 150}, {2, 200}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " at " << c.zoom << "%");
        preview.ShowPage(c.page);
        preview.SetZoom(c.zoom);
        EXPECT_EQ(view->PageIndex(), c.page);
        EXPECT_EQ(view->Zoom(), c.zoom);
        // What is shown is the page as painted on white paper at the zoom.
        const QImage expected =
            RenderPageImage(model, c.page, view->logicalDpiX() * c.zoom / 100.0).convertToFormat(QImage::Format_RGB32);
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_GT(InkPixels(shown), 0);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // A thin band painted alone (as when the view scrolls) is the same
        // band of the page: nothing that reaches into it is left out. The
        // bands cut through the title and the text rows at every height.
        int firstInk = 0;
        while (firstInk < expected.height() && InkPixels(expected.copy(0, firstInk, expected.width(), 1)) == 0)
            ++firstInk;
        int bandsWithInk = 0;
        for (int top = firstInk - 3; top < firstInk + 160; top += 7) {
            const QRect band(0, top, shown.width(), 3);
            const QImage part = view->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(part.size(), band.size());
            bandsWithInk += InkPixels(part) > 0;
            EXPECT_EQ(part, expected.copy(band)) << "band at " << top;
        }
        EXPECT_GT(bandsWithInk, 5);
    }
}

TEST_F(ViewerQt, DisplayFileReturnsWhenPreviewCloses) {
    TformRave rave;
    rave.landscape = true;
    bool seen = false;
    QTimer::singleShot(50, [&] {
        ReportPreview* p = rave.Preview();
        ASSERT_NE(p, nullptr);
        seen = true;
        EXPECT_EQ(p->windowTitle(), "State College at Riverton University");
        EXPECT_TRUE(p->Model().landscape);
        // Sized from the screen, not modal, titles from the caption.
        EXPECT_GT(rave.rvMain.SystemPreview.FormWidth, 0);
        // (never narrower than its tool bar)
        EXPECT_EQ(p->width(), std::max(rave.rvMain.SystemPreview.FormWidth, p->minimumSizeHint().width()));
        EXPECT_EQ(p->height(), rave.rvMain.SystemPreview.FormHeight);
        EXPECT_FALSE(p->isModal());
        EXPECT_EQ(rave.rvMain.TitleSetup, "Velmora reportsetup");
        EXPECT_EQ(rave.rvMain.SystemPrinter.Orientation, poLandScape);
        p->close();
    });
    rave.DisplayFile("Velmora report", CopyBoxScore(), true, false);
    EXPECT_TRUE(seen);
    EXPECT_EQ(rave.Preview(), nullptr);
}

TEST_F(ViewerQt, CommandLineOfTheMainForm) {
    TformRave settings;
    formRave = &settings;
    TformMain main;
    EXPECT_EQ(main.windowTitle(), "Velmora report");
    EXPECT_TRUE(main.FormShow({}));
    OnNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal, &settings);
        Control<QLineEdit>(settings, "edFontName")->setText("Courier New");
        Control<QPushButton>(settings, "btnOk")->click();
    });
    EXPECT_FALSE(main.FormShow({"-settings"}));
    formRave = nullptr;
    EXPECT_EQ(Ini("FontName"), "Courier New");
}

TEST(QtPainter, PaintsTextLinesAndFillsAtTheirPlaces) {
    PageModel model;
    Page& page = model.AddPage();
    page.items.push_back(PageFill{1.0, 1.0, 1.0, 0.5, 0x0000FF});  // red in BGR
    page.items.push_back(PageLine{0.5, 3.0, 4.5, 3.0, 0.02, 0});
    PageText t;
    t.x = 1.0;
    t.y = 5.0;
    t.text = "HHHH";
    t.font.size = 20;
    page.items.push_back(t);
    QImage img = RenderPageImage(model, 0, 100);
    EXPECT_EQ(img.width(), 850);
    EXPECT_EQ(img.height(), 1100);
    EXPECT_EQ(QColor(img.pixel(150, 125)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(250, 300)).red(), 0);  // the line
    EXPECT_EQ(QColor(img.pixel(250, 320)), QColor(Qt::white));
    // Text sits on its baseline: ink just above y = 500, none below it.
    int inkAbove = 0, inkBelow = 0;
    for (int x = 100; x < 200; ++x) {
        inkAbove += qGray(img.pixel(x, 495)) < 128;
        inkBelow += qGray(img.pixel(x, 504)) < 128;
    }
    EXPECT_GT(inkAbove, 5);
    EXPECT_EQ(inkBelow, 0);
}

// A page of more fonts than the painter keeps made at once draws every text
// in its own font, however the texts take turns among the fonts: the page is
// what each of its texts paints alone.
TEST(QtPainter, EveryTextOfAPageOfManyFontsInItsOwnFont) {
    PageModel model;
    Page& page = model.AddPage();
    std::vector<PageText> texts;
    // 32 fonts in order, then taking turns: 0, 16, 1, 17, ...
    for (int k = 0; k < 64; ++k) {
        const int font = k < 32 ? k : (k - 32) / 2 + (k % 2 ? 16 : 0);
        PageText t;
        t.x = 0.3 + (k % 8);
        t.y = 0.9 + (k / 8) * 1.3;
        t.text = "Hg";
        t.font.name = font % 2 ? "Times New Roman" : "Arial";
        t.font.size = 6 + font;
        t.font.bold = font % 4 >= 2;
        page.items.push_back(t);
        texts.push_back(t);
    }
    ASSERT_EQ(page.items.Fonts().size(), 32u);
    const QImage whole = RenderPageImage(model, 0, 40);
    QImage alone(whole.size(), whole.format());
    alone.fill(Qt::white);
    for (const PageText& t : texts) {
        PageModel one;
        one.AddPage().items.push_back(t);
        const QImage image = RenderPageImage(one, 0, 40);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < qGray(alone.pixel(x, y))) alone.setPixel(x, y, image.pixel(x, y));
    }
    EXPECT_EQ(whole, alone);
}

// A small picture saved in format, its header then made to claim
// width x height: what a hostile file does.
void WritePictureClaiming(const std::string& path, const char* format, int width, int height) {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, format));
    std::string bytes = buffer.data().toStdString();
    if (std::string_view(format) == "PNG")
        testsupport::ClaimPngSize(bytes, width, height);
    else if (std::string_view(format) == "JPEG")
        ASSERT_TRUE(testsupport::ClaimJpegSize(bytes, width, height));
    else
        testsupport::ClaimBmpSize(bytes, width, height);
    testsupport::WriteBytes(path, bytes);
}

// Every picture refused for its size is named, whatever its name says and
// whatever format its bytes are in; a small one of any format Qt reads under
// a ".bmp" name is drawn.
TEST_F(ViewerQt, EveryPictureRefusedForItsSizeIsNamed) {
    const struct {
        const char* file;
        const char* format;
        int width, height;
        bool drawn;
    } cases[] = {
        {"png.bmp", "PNG", 20000, 20000, false},    {"jpeg.bmp", "JPEG", 20000, 20000, false},
        {"bitmap.bmp", "BMP", 20000, 20000, false}, {"photo.jpg", "JPEG", 20000, 20000, false},
        {"wide.bmp", "PNG", 65000, 600, false},     {"small.bmp", "PNG", 8, 8, true},
        {"small-jpeg.bmp", "JPEG", 8, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string picture = (dir / c.file).string();
        WritePictureClaiming(picture, c.format, c.width, c.height);
        const std::string report = (dir / "pictures.rpx").string();
        const std::string image = "<image src=\"" + picture + "\" h=\"1\"/><text text=\"x\"/>";
        testsupport::WriteBytes(report, "<report>" + image + "<page/>" + image + "</report>");
        boxes.Clear();
        TformRave rave;
        const PageModel model = rave.LayoutReport(report);
        ASSERT_EQ(model.pages.size(), 2u);
        EXPECT_EQ(model.pages[0].items.Images().size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_TRUE(boxes.Texts().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);  // once, for both places
        EXPECT_EQ(boxes.Calls()[0].caption, "Picture not shown");
        EXPECT_EQ(boxes.Calls()[0].given, PictureTooLargeText(picture, c.width, c.height));
        EXPECT_EQ(boxes.Texts()[0], "The picture " + picture + " is not shown: it is " + std::to_string(c.width) +
                                        " x " + std::to_string(c.height) +
                                        " pixels, more than a report page can show (33,660,000 pixels).");
    }
}

// A font size of 0 or below is drawn at 1 point by every output: the
// preview at every zoom shows such a text as it shows one of 1 point.
TEST_F(ViewerQt, FontSizesOfZeroAndBelowAreDrawnAtOnePointAtEveryZoom) {
    const auto shown = [](double size, int zoom) {
        PageModel model;
        PageText t;
        t.x = 1;
        t.y = 0.5;
        t.text = "Riverton Riverton Riverton Riverton";
        t.font.size = size;
        model.AddPage().items.push_back(t);
        ReportPreview preview(std::move(model), "Sizes");
        preview.SetZoom(zoom);
        PageView* view = preview.findChild<PageView*>("pageView");
        return view->grab(QRect(0, 0, view->width(), view->height() / 8))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (const int zoom : {100, 200}) {
        const QImage onePoint = shown(1, zoom);
        int painted = 0;  // a 1-point text is mostly grey at 96 dots an inch
        for (int y = 0; y < onePoint.height(); ++y)
            for (int x = 0; x < onePoint.width(); ++x) painted += onePoint.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(painted, 10);
        for (const double size : {0.0, -1.0, -100000.0}) {
            SCOPED_TRACE(testing::Message() << size << " points at " << zoom << "%");
            EXPECT_EQ(shown(size, zoom), onePoint);
        }
    }
}

// A picture of noise, which no file format makes much smaller.
std::shared_ptr<PageBitmap> NoisePicture(int width, int height) {
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = width;
    bmp->height = height;
    bmp->rgb.resize(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t seed = 12345;
    for (auto& byte : bmp->rgb) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bmp;
}

// `pages` pages, each with a line of text and, when given, the picture in
// its top right corner (as the settings' title image stands on every page).
PageModel PagesShowing(int pages, const std::shared_ptr<PageBitmap>& picture) {
    PageModel model;
    for (int p = 0; p < pages; ++p) {
        Page& page = model.AddPage();
        PageText t;
        t.x = 1;
        t.y = 1;
        t.text = "Season Statistics, page " + std::to_string(p + 1);
        page.items.push_back(t);
        if (!picture) continue;
        PageImage image;
        image.x = 6.5;
        image.y = 0.25;
        image.w = image.h = 1.5;
        image.bitmap = picture;
        image.source = "logo.jpg";
        page.items.push_back(image);
    }
    return model;
}

// The saved PDF and HTML hold a picture once however many pages show it:
// what ten pages add to the file is what ten pages of text add. So does a
// PDF of a picture longer than it takes, drawn as the part the pages show
// (made once for all of them).
TEST_F(ViewerQt, APictureOnEveryPageIsStoredOnceInTheSavedFile) {
    const auto photograph = NoisePicture(300, 300);
    const auto longer = NoisePicture(kPdfLongestPictureSide + 1, 40);
    const struct {
        const char* name;
        const std::shared_ptr<PageBitmap>& picture;
    } cases[] = {{"logo.pdf", photograph}, {"logo.htm", photograph}, {"long.pdf", longer}};
    for (const auto& [name, picture] : cases) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        const auto saved = [&](int pages, const std::shared_ptr<PageBitmap>& bmp) {
            EXPECT_TRUE(SavePageModelAs(PagesShowing(pages, bmp), path, "Logo"));
            return static_cast<double>(fs::file_size(path));
        };
        const double pictureBytes = saved(1, picture) - saved(1, nullptr);
        const double textGrowth = saved(10, nullptr) - saved(1, nullptr);
        const double pictureGrowth = saved(10, picture) - saved(1, picture);
        EXPECT_GT(pictureBytes, 10000);  // a copy more on each page would show
        EXPECT_LT(pictureGrowth, textGrowth + 4000) << "one picture is " << pictureBytes << " bytes";
    }
}

// The preview, a print and a PDF hand the painter one image per picture,
// which reads the decoded bitmap's own pixels: nothing is decoded or copied
// per page or per paint, and the image keeps the bitmap while it lives.
TEST(QtPainter, APictureIsOneImageOverTheBitmapsPixels) {
    auto picture = NoisePicture(31, 17);  // rows of an odd number of bytes
    const std::weak_ptr<PageBitmap> watched = picture;
    QImage kept;
    {
        const PageModel model = PagesShowing(3, picture);
        PagePictures pictures;
        const QImage& first = pictures.Image(model.pages[0].items.Images()[0].bitmap);
        const QImage& third = pictures.Image(model.pages[2].items.Images()[0].bitmap);
        EXPECT_EQ(first.cacheKey(), third.cacheKey());
        EXPECT_EQ(first.constBits(), picture->rgb.data());
        EXPECT_EQ(first.size(), QSize(31, 17));
        EXPECT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures.Image(nullptr).isNull());
        kept = first;
    }
    picture.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(QColor(kept.pixel(0, 0)), QColor(watched.lock()->rgb[0], watched.lock()->rgb[1], watched.lock()->rgb[2]));
    kept = QImage();
    EXPECT_TRUE(watched.expired());

    // Drawn stretched into its place, in its colours: red on the left, blue
    // on the right.
    auto halves = std::make_shared<PageBitmap>();
    halves->width = 40;
    halves->height = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            halves->rgb.insert(halves->rgb.end(), {std::uint8_t(x < 20 ? 255 : 0), 0, std::uint8_t(x < 20 ? 0 : 255)});
    const QImage page = RenderPageImage(PagesShowing(1, halves), 0, 100);
    EXPECT_EQ(QColor(page.pixel(650 + 37, 25 + 37)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(page.pixel(650 + 112, 25 + 37)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(page.pixel(650 + 75, 25 + 160)), QColor(Qt::white));
}

TEST_F(ViewerQt, SampleReportOfTheTestWindowLaysOut) {
    const std::string path = (dir / "report.rpx").string();
    std::ofstream(path) << TformMain::SampleReportXml();
    TformRave rave;
    PageModel model = rave.LayoutReport(path);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(rave.PreviewCaption(), "Sample Game Summary");
    size_t texts = 0, lines = 0;
    for (const PageItem& item : model.pages.at(0).items) {
        texts += std::holds_alternative<PageText>(item);
        lines += std::holds_alternative<PageLine>(item);
    }
    EXPECT_GE(texts, 14u);
    EXPECT_GT(lines, 6u);
}

TEST_F(ViewerQt, TestButtonShowsTheTwoSamplePagesAndLogs) {
    TformMain main;
    main.Log("left over");
    bool seen = false;
    QTimer::singleShot(50, [&] {
        ReportPreview* p = ActiveReportPreview();
        ASSERT_NE(p, nullptr);
        seen = true;
        EXPECT_EQ(p->windowTitle(), "Test Page");
        EXPECT_FALSE(p->isModal());  // run without a modal preview
        EXPECT_EQ(p->Model().pages.size(), 2u);
        EXPECT_EQ(main.LogMemo()->toPlainText(), "Start test\nOnPrint 2");
        p->close();
    });
    main.btnTestClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(ActiveReportPreview(), nullptr);
}

// A PDF save goes through a new file beside the target: a save that fails
// leaves the old file as it was and no stray file behind.
TEST_F(ViewerQt, PdfSaveReplacesTheFileOnlyWhenComplete) {
    TformRave rave;
    const PageModel model = rave.LayoutReport(CopyBoxScore());
    const std::string pdf = (dir / "game.pdf").string();
    testsupport::WriteBytes(pdf, "the report saved before");
    const std::string before = testsupport::Listing(dir.string());

    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(SavePageModelAs(model, pdf, "Box score"));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(testsupport::ReadBytes(pdf), "the report saved before");
    EXPECT_EQ(testsupport::Listing(dir.string()), before);

    ASSERT_TRUE(SavePageModelAs(model, pdf, "Box score"));
    EXPECT_EQ(testsupport::ReadBytes(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(testsupport::Listing(dir.string()), before);

    // Printed to a file: a failure says why, and the old file stays.
    const std::string saved = testsupport::ReadBytes(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(ToQPath(pdf));
    std::string error;
    platform::SimulateSaveFailures(1, EROFS);
    EXPECT_FALSE(PrintPageModel(printer, model, 0, 0, &error));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(error, "read-only file system");
    EXPECT_EQ(testsupport::ReadBytes(pdf), saved);
    EXPECT_EQ(testsupport::Listing(dir.string()), before);
}

// Both saves keep the bytes of the name they are given, UTF-8 or not, and
// tell each page as it begins.
TEST_F(ViewerQt, SavesKeepTheNamesBytesAndTellEachPage) {
    const PageModel model = PagesShowing(3, nullptr);
    for (const char* name : {"r\xE9sum\xE9.pdf", "r\xE9sum\xE9.HTML", "caf\xC3\xA9.pdf", "caf\xC3\xA9.htm"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.string() + "/" + name;
        std::vector<PageProgressStep> told;
        std::string error;
        ASSERT_TRUE(SavePageModelAs(model, path, "Names", &error, [&](const PageProgressStep& step) {
            told.push_back(step);
        })) << error;
        struct stat st;
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        const std::string bytes = testsupport::ReadBytes(path);
        EXPECT_TRUE(bytes.starts_with("%PDF-") || bytes.starts_with("<!DOCTYPE html>")) << bytes.substr(0, 20);
        EXPECT_EQ(told, (std::vector<PageProgressStep>{{1, 3, 0, 3}, {2, 3, 1, 3}, {3, 3, 2, 3}}));
        EXPECT_EQ(::unlink(path.c_str()), 0);
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

// On a disk with too little room left for the whole file, a PDF save, an
// HTML save and a print to a file each fail with the system's reason, and
// the old file stays as it was with nothing left beside it (the print
// engine itself never tells of a failed write). With room again each file
// is made whole.
TEST_F(ViewerQt, FilesSavedOrPrintedOntoAFullDiskKeepTheOldOneAndSayWhy) {
    testsupport::SmallDisk disk((dir / "small").string());
    if (!disk.Mounted()) GTEST_SKIP() << disk.why();
    TformRave rave;
    const PageModel model = rave.LayoutReport(CopyBoxScore());
    auto save = [&](const std::string& path, std::string& error) {
        return SavePageModelAs(model, path, "Box", &error);
    };
    const struct {
        const char* name;
        const char* file;
        std::size_t room;  // free bytes left, less than the file needs
        const char* ending;  // how the whole file ends
        std::function<bool(const std::string& path, std::string& error)> save;
    } ways[] = {
        {"Save as PDF", "game.pdf", 8 * 1024, "%%EOF\n", save},
        {"Save as HTML", "game.htm", 4 * 1024, "</html>\n", save},
        {"Print to File (PDF)", "printed.pdf", 8 * 1024, "%%EOF\n",
         [&](const std::string& path, std::string& error) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFileName(ToQPath(path));
             return PrintPageModel(printer, model, 0, 0, &error);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string path = disk.folder() + "/" + way.file;
        testsupport::WriteBytes(path, "the file saved before");
        disk.LeaveFree(way.room);
        const std::string before = testsupport::Listing(disk.folder());
        std::string error;
        EXPECT_FALSE(way.save(path, error));
        EXPECT_EQ(error, "disk full");
        EXPECT_EQ(testsupport::ReadBytes(path), "the file saved before");
        EXPECT_EQ(testsupport::Listing(disk.folder()), before);

        disk.Empty();
        ASSERT_TRUE(way.save(path, error)) << error;
        const std::string saved = testsupport::ReadBytes(path);
        EXPECT_GT(saved.size(), way.room);
        EXPECT_TRUE(saved.ends_with(way.ending))
            << saved.substr(saved.size() - std::min<std::size_t>(saved.size(), 20));
    }
}

// `pages` pages, each with a line of text and a picture of its own, read
// from "p1.bmp", "p2.bmp" ...
PageModel PagesOfPictures(int pages) {
    PageModel model = PagesShowing(pages, nullptr);
    for (int p = 0; p < pages; ++p) {
        PageImage image;
        image.x = 1;
        image.y = 2;
        image.w = 4;
        image.h = 3;
        image.bitmap = NoisePicture(160 + p, 120);
        image.source = "p" + std::to_string(p + 1) + ".bmp";
        model.pages[static_cast<std::size_t>(p)].items.push_back(image);
    }
    return model;
}

// Memory that runs out anywhere in a save or a print to a file, the PDF
// engine's writing of the file's tail as the painter ends included, ends that
// save alone: the old file stays as it was with nothing beside it, and the
// message names the reason under the preview's caption. The next save is
// made whole.
TEST_F(ViewerQt, ASaveOrAPrintThatRunsOutOfMemoryEndsAloneAndKeepsTheOldFile) {
    const PageModel model = PagesOfPictures(3);
    ASSERT_TRUE(SavePageModelAs(model, (dir / "whole.pdf").string(), "Pictures"));
    const std::uint64_t pdfBytes = fs::file_size(dir / "whole.pdf");
    fs::remove(dir / "whole.pdf");
    ReportPreview preview(model, "Pictures");
    const auto viaPreview = [&](const std::string& path, std::string& error) {
        boxes.Clear();
        const bool saved = preview.SaveReportTo(path);
        if (!saved && boxes.Calls().size() == 1) {
            EXPECT_EQ(boxes.Calls()[0].caption, "Pictures");
            error = boxes.Calls()[0].text;
        }
        return saved;
    };
    const auto printed = [&](const std::string& path, std::string& error) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(ToQPath(path));
        if (PrintPageModel(printer, model, 0, 0, &error)) return true;
        error = SaveFailedText(path, error);
        return false;
    };
    const struct {
        const char* what;
        const char* file;
        bool oldFile;
        std::size_t page;
        std::uint64_t bytes;
        std::function<bool(const std::string& path, std::string& error)> save;
        const char* ending;  // how the whole file ends
    } cases[] = {
        {"PDF, as the second page's pictures are made", "game.pdf", true, 2, 0, viaPreview, "%%EOF\n"},
        {"PDF, as the engine begins the file", "game.pdf", true, 0, 1, viaPreview, "%%EOF\n"},
        {"PDF, halfway through the file", "game.pdf", true, 0, pdfBytes / 2, viaPreview, "%%EOF\n"},
        {"PDF, as the painter ends and the engine writes the file's last bytes", "game.pdf", true, 0, pdfBytes - 8,
         viaPreview, "%%EOF\n"},
        {"PDF under a new name", "new.pdf", false, 3, 0, viaPreview, "%%EOF\n"},
        {"HTML, as its pictures are written", "game.htm", true, 1, 0, viaPreview, "</html>\n"},
        {"HTML, as its third page begins", "game.htm", true, 3, 0, viaPreview, "</html>\n"},
        {"Print to a file, as the second page begins", "printed.pdf", true, 2, 0, printed, "%%EOF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / c.file).string();
        if (c.oldFile) testsupport::WriteBytes(path, "the file saved before");
        const std::string before = testsupport::Listing(dir.string());
        std::string error;
        SimulateOutputOutOfMemory(c.page, c.bytes);
        EXPECT_FALSE(c.save(path, error));
        SimulateOutputOutOfMemory(0, 0);
        EXPECT_EQ(WithoutPathMarks(error), "The file " + path + " could not be written: not enough memory" +
                                               (c.oldFile ? "; the old file is kept." : "."));
        if (c.oldFile) {
            EXPECT_EQ(testsupport::ReadBytes(path), "the file saved before");
        }
        EXPECT_EQ(testsupport::Listing(dir.string()), before);

        ASSERT_TRUE(c.save(path, error)) << error;
        EXPECT_TRUE(testsupport::ReadBytes(path).ends_with(c.ending));
        fs::remove(path);
    }
}

// A picture Qt could not make an image of (it says it had no memory and
// makes a null image) fails the save or the print, which names the picture:
// never a file whole but for the picture. The old file stays.
TEST_F(ViewerQt, APictureQtCouldNotMakeFailsTheSaveWithItsName) {
    const PageModel model = PagesOfPictures(3);
    ReportPreview preview(model, "Pictures");
    const std::string pdf = (dir / "game.pdf").string();
    const std::string printedPdf = (dir / "printed.pdf").string();
    testsupport::WriteBytes(pdf, "the file saved before");
    testsupport::WriteBytes(printedPdf, "the file printed before");
    const std::string before = testsupport::Listing(dir.string());

    SimulateNullPicture("p2.bmp");
    EXPECT_FALSE(preview.SaveReportTo(pdf));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(ToQPath(printedPdf));
    std::string error;
    EXPECT_FALSE(PrintPageModel(printer, model, 0, 0, &error));
    SimulateNullPicture("");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The file " + pdf +
                                                      " could not be written: not enough memory for the picture "
                                                      "p2.bmp; the old file is kept."});
    EXPECT_EQ(error, "not enough memory for the picture " + PathInText("p2.bmp"));
    EXPECT_EQ(testsupport::ReadBytes(pdf), "the file saved before");
    EXPECT_EQ(testsupport::ReadBytes(printedPdf), "the file printed before");
    EXPECT_EQ(testsupport::Listing(dir.string()), before);

    EXPECT_TRUE(preview.SaveReportTo(pdf));
    EXPECT_TRUE(PrintPageModel(printer, model, 0, 0, &error)) << error;
}

// Pictures named ".bmp" are read by Qt whatever their format: one that holds
// a JPEG is stored in the HTML page as the file's bytes, which decode to
// exactly what Qt showed; a bitmap or a PNG as a lossless PNG.
TEST_F(ViewerQt, AnHtmlPageStoresAJpegUnderABitmapsNameAsItIs) {
    QImage photo(173, 91, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x * 255 / 173, (x * y) % 256, y * 2));
    const struct {
        const char* name;
        const char* format;
        const char* kind;
    } cases[] = {
        {"jpeg.bmp", "JPG", "image/jpeg"},
        {"bitmap.bmp", "BMP", "image/png"},
        {"png.bmp", "PNG", "image/png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir / c.name).string();
        ASSERT_TRUE(photo.save(ToQPath(file), c.format));
        const PageModel model = LayOutPicture(file, "pictures");
        ASSERT_EQ(model.pages.at(0).items.Images().size(), 1u);
        const PageBitmap& shown = *model.pages[0].items.Images()[0].bitmap;

        const auto stored = testsupport::StoredPictures(PageModelToHtml(model, "Pictures"));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].kind, c.kind);
        if (stored[0].kind == "image/jpeg") {
            EXPECT_TRUE(stored[0].bytes == testsupport::ReadBytes(file));
        }
        const QImage decoded =
            QImage::fromData(QByteArray::fromStdString(stored[0].bytes)).convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(decoded.size(), QSize(shown.width, shown.height));
        for (int y = 0; y < decoded.height(); ++y) {
            ASSERT_EQ(
                std::memcmp(decoded.constScanLine(y), shown.rgb.data() + static_cast<std::size_t>(y) * shown.width * 3,
                            static_cast<std::size_t>(shown.width) * 3),
                0)
                << "row " << y;
        }
    }
}

// A size as the test's messages show it.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

// The first page of a PDF file as poppler draws it at dpi; a null image when
// poppler's tools are missing.
QImage PdfPageImage(const std::string& pdf, int dpi) {
    const std::string out = pdf + "-page";
    const std::string command =
        "pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + pdf + "' '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return QImage();
    const QImage page(ToQPath(out + ".png"));
    std::remove((out + ".png").c_str());
    return page.convertToFormat(QImage::Format_RGB32);
}

// The width and height of each image of a PDF file, as pdfimages lists them.
std::vector<QSize> PdfImageSizes(const std::string& pdf) {
    const std::string list = pdf + "-images.txt";
    std::vector<QSize> sizes;
    if (std::system(("pdfimages -list '" + pdf + "' > '" + list + "' 2>/dev/null").c_str()) != 0) return sizes;
    std::istringstream lines(testsupport::ReadBytes(list));
    std::remove(list.c_str());
    std::string line;
    for (int header = 0; header < 2 && std::getline(lines, line); ++header) {}
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int page = 0, number = 0, width = 0, height = 0;
        std::string type;
        if (fields >> page >> number >> type >> width >> height) sizes.emplace_back(width, height);
    }
    return sizes;
}

bool PopplerInstalled() { return std::system("command -v pdftoppm pdfimages > /dev/null 2>&1") == 0; }

// Whether a colour is within `levels` of red, green and blue.
::testing::AssertionResult ColourNear(QRgb colour, int red, int green, int blue, int levels) {
    if (std::abs(qRed(colour) - red) <= levels && std::abs(qGreen(colour) - green) <= levels &&
        std::abs(qBlue(colour) - blue) <= levels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << qRed(colour) << "," << qGreen(colour) << "," << qBlue(colour)
                                         << " is not within " << levels << " of " << red << "," << green << "," << blue;
}

// A picture of two colours, red in its first half and blue in its second,
// the halves side by side when it is wider than tall, else one above the
// other.
std::shared_ptr<PageBitmap> RedThenBlue(int width, int height) {
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = width;
    bmp->height = height;
    bmp->rgb.resize(static_cast<std::size_t>(width) * height * 3);
    const bool across = width >= height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool first = across ? x < width / 2 : y < height / 2;
            std::uint8_t* p = bmp->rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = first ? 255 : 0;
            p[2] = first ? 0 : 255;
        }
    return bmp;
}

// Qt's PDF engine stores a picture through libjpeg, which takes no side
// longer than 65,500 pixels: a longer one came out as an empty image, the
// save said it succeeded. A picture up to that is stored whole; a longer one
// as the part the page shows at the PDF's resolution (600 dpi), so the PDF
// (saved or printed to a file) shows what the preview shows.
TEST_F(ViewerQt, APictureLongerThanAPdfTakesIsSavedAsThePageShowsIt) {
    if (!PopplerInstalled()) GTEST_SKIP() << "poppler's tools are not installed";
    const struct {
        int width, height;
        QSize stored;
        bool printed;
    } cases[] = {
        {65500, 10, {65500, 10}, false},
        {65501, 10, {3600, 10}, false},  // 6 inches at 600 dpi
        {10, 65501, {10, 10800}, true},  // 9 inches at the printer's 1200 dpi
        {1, 33000000, {1, 5400}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PageModel model = PagesShowing(1, nullptr);
        PageImage image;
        image.x = image.y = 1;
        image.w = c.width >= c.height ? 6 : 1;
        image.h = c.width >= c.height ? 1 : 9;
        image.bitmap = RedThenBlue(c.width, c.height);
        image.source = "long.bmp";
        model.pages[0].items.push_back(image);
        const std::string pdf = (dir / "long.pdf").string();
        std::string error;
        if (c.printed) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(ToQPath(pdf));
            ASSERT_TRUE(PrintPageModel(printer, model, 0, 0, &error)) << error;
        } else {
            ASSERT_TRUE(SavePageModelAs(model, pdf, "Long", &error)) << error;
        }
        EXPECT_EQ(PdfImageSizes(pdf), std::vector<QSize>{c.stored});
        // Each half where the preview shows it, in its colour.
        const QImage preview = RenderPageImage(model, 0, 20);
        const QImage saved = PdfPageImage(pdf, 20);
        ASSERT_EQ(saved.size(), preview.size());
        const QPoint halves[2] = {c.width >= c.height ? QPoint(40, 30) : QPoint(30, 60),
                                  c.width >= c.height ? QPoint(120, 30) : QPoint(30, 180)};
        for (const QPoint& at : halves) {
            SCOPED_TRACE(at == halves[0] ? "red half" : "blue half");
            const QRgb shown = preview.pixel(at);
            EXPECT_TRUE(ColourNear(shown, at == halves[0] ? 255 : 0, 0, at == halves[0] ? 0 : 255, 8));
            EXPECT_TRUE(ColourNear(saved.pixel(at), qRed(shown), qGreen(shown), qBlue(shown), 8));
        }
    }
}

// The part of a long picture a device is given: the whole pixels under the
// part of its box the page shows, at no more pixels than the device shows
// there (and never more than the picture has), at most `longest` a side.
TEST(QtPainter, ThePartOfALongPictureAPageShows) {
    const QRectF page(0, 0, 5100, 6600);  // Letter at 600 dpi
    const struct {
        const char* what;
        QSize picture;
        QRectF box;
        std::optional<PicturePart> part;
    } cases[] = {
        {"on the page",
         {65501, 10},
         {600, 600, 3600, 600},
         PicturePart{{0, 0, 65501, 10}, {600, 600, 3600, 600}, {3600, 10}}},
        {"half off the right edge",
         {70000, 10},
         {3100, 600, 4000, 600},
         PicturePart{{0, 0, 35000, 10}, {3100, 600, 2000, 600}, {2000, 10}}},
        {"off the top, from within a pixel",
         {10, 70000},
         {0, -3000.05, 600, 7000},
         PicturePart{{0, 30000, 10, 40000}, {0, -0.05, 600, 4000}, {10, 4000}}},
        {"wider than a device takes",
         {70000, 10},
         {0, 0, 5100, 600},
         PicturePart{{0, 0, 70000, 10}, {0, 0, 5100, 600}, {100, 10}}},
        {"off the page", {70000, 10}, {6000, 0, 100, 100}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int longest = std::string_view(c.what) == "wider than a device takes" ? 100 : kPdfLongestPictureSide;
        const std::optional<PicturePart> part = PartShown(c.picture, c.box, page, longest);
        ASSERT_EQ(part.has_value(), c.part.has_value());
        if (!part) continue;
        EXPECT_EQ(part->source, c.part->source);
        EXPECT_NEAR(part->target.top(), c.part->target.top(), 0.01);
        EXPECT_NEAR(part->target.left(), c.part->target.left(), 0.01);
        EXPECT_NEAR(part->target.width(), c.part->target.width(), 0.01);
        EXPECT_NEAR(part->target.height(), c.part->target.height(), 0.01);
        EXPECT_EQ(part->size, c.part->size);
    }
}

// A JPEG of two colours (as JpegFiles makes them) carrying a colour profile
// that a browser would apply: Qt writes the profile of the picture's colour
// space into the file.
std::string ProfiledJpeg(QRgb left, QRgb right) {
    QImage photo(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, x < 60 ? left : right);
    photo.setColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 95);
    return buffer.data().toStdString();
}

// Every picture shows its colours alike in the preview, the PDF and the HTML
// page: a CMYK or YCCK JPEG (converted to RGB, from Adobe's inverted form),
// read by the viewer's decoder or by Qt's; a JPEG whose colour profile a
// browser would apply (the page keeps no profile). The PDF and the page hold
// the picture's pixels, not the other segments of its file: 10 MB of colour
// profile (Moxtn copied it into its PDFs), tables defined again and again
// (40 MB of them made a page of 53 MB); the page stays within 5 times the
// PDF.
TEST_F(ViewerQt, EveryPictureShowsItsColoursInThePreviewThePdfAndTheHtml) {
    using testsupport::JpegColours;
    const std::string cmyk =
        testsupport::TwoColourJpeg(120, 80, JpegColours::kCmyk, {255, 128, 0, 200}, {30, 60, 220, 255});
    const std::string plain = testsupport::TwoColourJpeg(120, 80, JpegColours::kYCbCr, {224, 31, 32}, {32, 192, 32});
    const std::string heavyProfile = testsupport::WithIccProfile(
        plain, QColorSpace(QColorSpace::SRgb).iccProfile().toStdString(), std::size_t{10} << 20);
    const std::string tables =
        testsupport::WithRepeatedBefore(plain, 0xC4, testsupport::JpegSegmentsOf(plain, 0xC4), std::size_t{4} << 20);
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        QRgb left, right;
        const char* kind;  // as the HTML page stores it
    } cases[] = {
        {"CMYK", "print.jpg", cmyk, qRgb(200, 100, 0), qRgb(30, 60, 220), "image/png"},
        {"CMYK read by Qt", "print.bmp", cmyk, qRgb(200, 100, 0), qRgb(30, 60, 220), "image/png"},
        {"YCCK", "ycck.jpg",
         testsupport::TwoColourJpeg(120, 80, JpegColours::kYcck, {255, 128, 0, 200}, {30, 60, 220, 255}),
         qRgb(200, 100, 0), qRgb(30, 60, 220), "image/png"},
        {"a colour profile", "profiled.jpg", ProfiledJpeg(qRgb(224, 31, 32), qRgb(32, 192, 32)), qRgb(224, 31, 32),
         qRgb(32, 192, 32), "image/jpeg"},
        {"10 MB of colour profile", "heavy.jpg", heavyProfile, qRgb(224, 31, 32), qRgb(32, 192, 32), "image/jpeg"},
        {"10 MB of colour profile read by Qt", "heavy.bmp", heavyProfile, qRgb(224, 31, 32), qRgb(32, 192, 32),
         "image/jpeg"},
        {"Huffman tables defined again and again", "tables.jpg", tables, qRgb(224, 31, 32), qRgb(32, 192, 32),
         "image/jpeg"},
        {"... read by Qt", "tables.bmp", tables, qRgb(224, 31, 32), qRgb(32, 192, 32), "image/jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (dir / c.file).string();
        testsupport::WriteBytes(file, c.bytes);
        const std::string report = (dir / "pictures.rpx").string();
        testsupport::WriteBytes(report,
                                "<report><image src=\"" + file + "\" x=\"1\" y=\"1\" w=\"6\" h=\"2\"/></report>");
        boxes.Clear();
        TformRave rave;
        const PageModel model = rave.LayoutReport(report);
        EXPECT_TRUE(boxes.Texts().empty());
        ASSERT_EQ(model.pages.at(0).items.Images().size(), 1u);
        const PageImage& image = model.pages[0].items.Images()[0];
        const QPoint points[2] = {
            QPoint(std::lround((image.x + image.w / 4) * 20), std::lround((image.y + image.h / 2) * 20)),
            QPoint(std::lround((image.x + image.w * 3 / 4) * 20), std::lround((image.y + image.h / 2) * 20))};
        const QImage preview = RenderPageImage(model, 0, 20);
        const std::string pdf = (dir / "pictures.pdf").string();
        ASSERT_TRUE(SavePageModelAs(model, pdf, "Pictures"));
        const QImage saved = PdfPageImage(pdf, 20);
        const std::string html = PageModelToHtml(model, "Pictures");
        const auto pdfBytes = fs::file_size(pdf);
        EXPECT_LT(pdfBytes, 100000u);
        EXPECT_LT(html.size(), 5 * pdfBytes);
        const auto stored = testsupport::StoredPictures(html);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].kind, c.kind);
        const QImage page = QImage::fromData(QByteArray::fromStdString(stored[0].bytes));
        ASSERT_FALSE(page.isNull());
        EXPECT_FALSE(page.colorSpace().isValid());  // no profile for a browser to apply
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(half == 0 ? "left" : "right");
            const QRgb colour = half == 0 ? c.left : c.right;
            EXPECT_TRUE(ColourNear(preview.pixel(points[half]), qRed(colour), qGreen(colour), qBlue(colour), 4));
            if (!saved.isNull()) {
                EXPECT_TRUE(ColourNear(saved.pixel(points[half]), qRed(colour), qGreen(colour), qBlue(colour), 4));
            }
            EXPECT_TRUE(ColourNear(page.pixel(page.width() * (1 + 2 * half) / 4, page.height() / 2), qRed(colour),
                                   qGreen(colour), qBlue(colour), 4));
        }
    }
}

// A PNG of one colour (8-bit RGB, or 16-bit RGBA: the widest pixels Qt
// decodes a picture into), written quickly: Qt's writer takes seconds to
// compress a picture the size of a page.
void WriteOneColourPng(const std::string& path, int width, int height, QRgb colour, bool sixteenBits) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), sixteenBits ? 16 : 8,
                 sixteenBits ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int values[4] = {qRed(colour), qGreen(colour), qBlue(colour), 255};
    std::vector<png_byte> row;
    for (int x = 0; x < width; ++x)
        for (int channel = 0; channel < (sixteenBits ? 4 : 3); ++channel)
            row.insert(row.end(), sixteenBits ? 2 : 1, static_cast<png_byte>(values[channel]));
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Every picture within the bound a report page can show (5100 x 6600) is
// shown, whichever reader takes it: Qt's readers refused to take more than
// 128 MB for one picture, and such a picture takes 135 MB at the 4 bytes a
// pixel they decode a bitmap, a PNG or a JPEG into, 269 MB at the 8 bytes
// of a PNG of 16 bits a colour.
TEST_F(ViewerQt, APictureAtTheBoundIsShownInEveryFormat) {
    QImage bound(5100, 6600, QImage::Format_RGB888);
    const QRgb colour = qRgb(20, 140, 60);
    bound.fill(colour);
    const struct {
        const char* file;
        const char* format;  // as Qt writes it; PNGs are written apart
        bool sixteenBits;
    } cases[] = {
        {"bound.bmp", "BMP", false},  {"png.bmp", "", false},
        {"png16.bmp", "", true},      {"jpeg.bmp", "JPEG", false},  // read by Qt
        {"bound.jpg", "JPEG", false},  // read by the viewer's decoder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = (dir / c.file).string();
        if (*c.format == '\0')
            WriteOneColourPng(file, bound.width(), bound.height(), colour, c.sixteenBits);
        else
            ASSERT_TRUE(bound.save(ToQPath(file), c.format));
        boxes.Clear();
        const PageModel model = LayOutPicture(file, "bound");
        EXPECT_TRUE(boxes.Texts().empty());
        ASSERT_EQ(model.pages.at(0).items.Images().size(), 1u);
        const PageBitmap& shown = *model.pages[0].items.Images()[0].bitmap;
        EXPECT_EQ(shown.width, 5100);
        EXPECT_EQ(shown.height, 6600);
        EXPECT_NEAR(shown.rgb[shown.rgb.size() / 2 + 1], 140, 4);
        fs::remove(file);
    }
}

// A picture refused for what its file holds is named, before it is decoded,
// whichever reader would have taken it: a JPEG of more scans than any
// picture has; a PNG (also in an icon file) or a GIF whose compressed data
// unpack to more than its pixels need (a megabyte of file to gigabytes,
// which the readers unpacked whole: seconds a megabyte, the viewer not
// answering); a valid JPEG in a file larger than any picture's (blank
// without a word). A PNG whose compressed text unpacks to gigabytes is shown:
// its reader is not handed the text.
TEST_F(ViewerQt, EveryPictureRefusedForWhatItsFileHoldsIsNamedWhateverItsName) {
    // Under a bitmap's name, which the viewer reads any picture by, and a
    // JPEG under its own, read by the viewer's decoder.
    for (const testsupport::RefusedPicture& c : testsupport::RefusedPictures()) {
        std::vector<std::string> names{std::string(c.name) + ".bmp"};
        if (std::string(c.extension) == ".jpg") names.push_back(std::string(c.name) + ".jpg");
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::string file = (dir / name).string();
            ASSERT_TRUE(testsupport::WriteRefusedPicture(file, c));
            boxes.Clear();
            const PageModel model = LayOutPicture(file, "refused", true);
            EXPECT_TRUE(model.pages.at(0).items.Images().empty());
            EXPECT_EQ(model.pages[0].items.size(), 1u);  // the text after it
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].caption, "Picture not shown");
            EXPECT_EQ(boxes.Calls()[0].given, c.refusal(file));
            fs::remove(file);
        }
    }

    const std::string text = (dir / "text.bmp").string();
    testsupport::WriteBytes(text, testsupport::PngWithCompressedText(100, 100, 1));
    boxes.Clear();
    const PageModel model = LayOutPicture(text, "text");
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(model.pages.at(0).items.Images().size(), 1u);
    const PageBitmap& shown = *model.pages[0].items.Images()[0].bitmap;
    EXPECT_EQ(shown.width, 100);
    EXPECT_EQ(std::vector<int>(shown.rgb.begin(), shown.rgb.begin() + 3), (std::vector<int>{20, 140, 60}));
}

// "RPX" writes its sample into a folder of its own, made fresh for the window
// and open to this user alone, never to a fixed name in the shared folder.
TEST_F(ViewerQt, SampleReportGoesToAPrivateFolderOfTheWindow) {
    std::string kept;
    {
        TformMain one, two;
        const std::string path = one.SampleReportPath();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(one.SampleReportPath(), path);  // the same folder for the window's life
        EXPECT_NE(two.SampleReportPath(), path);
        const fs::path folder = fs::path(path).parent_path();
        EXPECT_EQ(fs::path(path).filename(), "report.rpx");
        EXPECT_NE(folder.filename(), "vistrel-test");
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        kept = folder.string();
    }
    EXPECT_FALSE(fs::exists(kept));  // removed with the window
}

// Each caption reads as one title, the application's name added once after
// it, and the settings dialog is wide enough to show it whole.
TEST_F(ViewerQt, CaptionsReadAsOneTitleAndFit) {
    const QString keptName = QGuiApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName(kViewerTitle);
    TformRave rave;
    EXPECT_EQ(ShownCaption(rave), QString::fromUtf8("Report viewer settings \u2014 Velmora report"));
    QFont bold = QApplication::font(&rave);
    bold.setBold(true);
    rave.show();
    EXPECT_GT(rave.minimumWidth(), QFontMetrics(bold).horizontalAdvance(ShownCaption(rave)));
    EXPECT_GE(rave.width(), rave.minimumWidth());
    rave.hide();
    // A longer caption is fitted at the next show.
    rave.setWindowTitle("Report viewer settings for a season with a very long name indeed");
    rave.show();
    EXPECT_GT(rave.minimumWidth(), QFontMetrics(bold).horizontalAdvance(ShownCaption(rave)));
    EXPECT_GE(rave.width(), rave.minimumWidth());
    rave.hide();

    ReportPreview preview(rave.LayoutReport(CopyBoxScore()), kViewerTitle);
    EXPECT_EQ(ShownCaption(preview), "Velmora report");
    QString printCaption;
    OnNextModal([&](QWidget* modal) {
        printCaption = ShownCaption(*modal);
        modal->close();
    });
    preview.PrintReport();
    EXPECT_EQ(printCaption, QString::fromUtf8("Print \u2014 Velmora report"));
    QApplication::setApplicationDisplayName(keptName);
}

// The preview is read with the keyboard: the page has the focus at start,
// the page keys turn pages from any control (a focused zoom box keeps only
// its arrow keys), and Ctrl+P, Ctrl+S, Ctrl+W and Escape reach their
// commands.
TEST_F(ViewerQt, PreviewKeysTurnPagesWhereverTheFocusIs) {
    const std::string file = (dir / "paged.rpx").string();
    testsupport::WriteBytes(file, PagedReport(5));
    TformRave rave;
    ReportPreview preview(rave.LayoutReport(file), "Paged");
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto* zoom = preview.findChild<QComboBox*>("cboZoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "scrollPage");

    const struct {
        const char* where;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    } kKeys[] = {
        {"scrollPage", Qt::Key_PageDown, Qt::NoModifier, 1},  {"cboZoom", Qt::Key_PageDown, Qt::NoModifier, 2},
        {"cboZoom", Qt::Key_PageUp, Qt::NoModifier, 1},       {"cboZoom", Qt::Key_End, Qt::NoModifier, 4},
        {"cboZoom", Qt::Key_Home, Qt::NoModifier, 0},         {"btnSave", Qt::Key_End, Qt::ControlModifier, 4},
        {"scrollPage", Qt::Key_PageDown, Qt::NoModifier, 4},  // past the last page it stays
        {"scrollPage", Qt::Key_Home, Qt::ControlModifier, 0}, {"scrollPage", Qt::Key_PageUp, Qt::NoModifier, 0},
    };
    for (const auto& k : kKeys) {
        SCOPED_TRACE(testing::Message() << k.where << " " << QKeySequence(k.key | k.mods).toString().toStdString());
        auto* control = preview.findChild<QWidget*>(k.where);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QTest::keyClick(control, k.key, k.mods);
        EXPECT_EQ(preview.CurrentPage(), k.page);
        EXPECT_EQ(preview.Zoom(), 100);
    }
    {
        SCOPED_TRACE("the zoom box's own arrow keys change the zoom");
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Down);
        EXPECT_EQ(preview.Zoom(), 125);
        EXPECT_EQ(preview.CurrentPage(), 0);
    }
    {
        SCOPED_TRACE("Ctrl+S asks for the file to save");
        files.Answer((dir / "keys.html").string());
        QTest::keyClick(zoom, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(fs::exists(dir / "keys.html"));
    }
    {
        SCOPED_TRACE("Ctrl+P opens the print dialog");
        QString seen;
        OnNextModal([&](QWidget* modal) {
            seen = modal->windowTitle();
            modal->close();
        });
        QTest::keyClick(zoom, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(seen.startsWith(kPrintDialogTitle)) << seen.toStdString();
    }
    for (const auto& [key, mods] :
         {std::pair{Qt::Key_W, Qt::ControlModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(key | mods).toString().toStdString());
        preview.show();
        preview.activateWindow();  // back from the print dialog, or shown again
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(zoom, key, mods);
        EXPECT_FALSE(preview.isVisible());
    }
}

// Every window of the viewer: Enter presses the focused button, and only it
// (the buttons' own commands are taken off, so the presses alone are
// counted); no label or tooltip shows its text as markup.
TEST_F(ViewerQt, EveryWindowPressesTheFocusedButtonWithEnter) {
    const auto pagedPreview = [this] {
        TformRave rave;
        const std::string file = (dir / "paged.rpx").string();
        testsupport::WriteBytes(file, PagedReport(3));
        return std::unique_ptr<QWidget>(new ReportPreview(rave.LayoutReport(file), "Paged"));
    };
    for (const auto& c : everywindow::EveryViewerWindow(pagedPreview)) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        std::map<QString, int> presses;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, [&presses, b] { ++presses[b->text()]; });
        }
        int tried = 0;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (b->window() != window.get() || !b->isVisible() || !b->isEnabled()) continue;
            ++tried;
            presses.clear();
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_EQ(presses, (std::map<QString, int>{{b->text(), 1}}));
        }
        EXPECT_GT(tried, 0);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->window() != window.get()) continue;
            EXPECT_FALSE(testsupport::ShowsRichText(*label)) << label->text().toStdString();
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString tip = control->toolTip();
            if (tip.isEmpty() || !control->isVisible() || !Qt::mightBeRichText(tip)) continue;
            QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), control->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(control, &help);
            EXPECT_EQ(testsupport::ShownToolTip().toStdString(), tip.toStdString());
            QToolTip::hideText();
        }
        window->hide();
    }
}

// The preview opens with its page focused and shows that focus; each page
// button names its key, and Alt+Z reaches the zoom.
TEST_F(ViewerQt, ThePreviewShowsItsFocusAndNamesItsKeys) {
    const std::string file = (dir / "paged.rpx").string();
    testsupport::WriteBytes(file, PagedReport(3));
    TformRave rave;
    ReportPreview preview(rave.LayoutReport(file), "Paged");
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget* page = QApplication::focusWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "scrollPage");
    QWidget* mark = page->findChild<QWidget*>("focusMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->geometry(), page->rect());

    QStringList tips;
    for (const char* caption : {"|<", "<", ">", ">|"})
        for (QPushButton* b : preview.findChildren<QPushButton*>())
            if (b->text() == caption) tips << b->toolTip();
    EXPECT_EQ(tips.join(", ").toStdString(),
              "First page (Home), Previous page (PgUp), Next page (PgDn), Last page (End)");

    QTest::keyClick(&preview, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cboZoom");
    QWidget* left = page->findChild<QWidget*>("focusMark");
    EXPECT_TRUE(left == nullptr || !left->isVisible());  // the frame went with the focus
}
