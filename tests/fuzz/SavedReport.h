// What the fuzz targets of the viewer's saves share: a report laid out from
// one input, ready to be saved. The input is the report file, a form-feed
// byte and the bytes of a picture (which may hold form feeds of their own:
// the input is cut at its first). The report names the picture's files in a
// folder it calls "@/": "pic.jpg", decoded by the viewer's JPEG reader;
// "pic.bmp", made from the bytes as they stand (RawBitmap), so that any size
// and any pixels reach the save; and "cut.jpg", which holds the first half
// of the bytes while the report is laid out and all of them at the save (a
// file changed between the two). The report is laid out with the
// fixed-width measurer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"
#include "viewer/xmlParser.h"

namespace fuzz {

// A picture of the file's bytes: the first three give the width (1 to
// 1,048,576), the rest the pixels, three bytes each, as many rows as they
// fill (at least one, the rest of it black). Null when the file is shorter
// than three bytes or the picture would have more than mostPixels pixels.
inline std::shared_ptr<PageBitmap> RawBitmap(const std::string& path, std::size_t mostPixels) {
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes || bytes->size() < 3) return nullptr;
    const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>((*bytes)[i])); };
    const std::size_t width = 1 + (byte(0) | byte(1) << 8 | (byte(2) & 0x0F) << 16);
    const std::size_t height = std::max<std::size_t>(1, (bytes->size() - 3) / 3 / width);
    if (width * height > mostPixels) return nullptr;
    auto bitmap = std::make_shared<PageBitmap>();
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->rgb.assign(bytes->begin() + 3, bytes->begin() + 3 + std::min(bytes->size() - 3, width * height * 3));
    bitmap->rgb.resize(width * height * 3, 0);
    return bitmap;
}

struct SavedReport {
    std::string folder;  // of the report, its pictures and the saved files
    PageModel model;
};

// Lays out the report of the input; the ".bmp" pictures have at most
// mostPixels pixels.
inline SavedReport LayOutInput(const char* name, const std::uint8_t* data, std::size_t size, std::size_t mostPixels) {
    SavedReport report;
    report.folder = ScratchDir(name) + "/case";
    FreshFolder(report.folder);
    const std::string dir = report.folder + "/";
    std::vector<std::string> parts = Parts(Text(data, size), 2);
    for (std::size_t at = parts[0].find("@/"); at != std::string::npos; at = parts[0].find("@/", at + dir.size()))
        parts[0].replace(at, 2, dir);
    const std::string picture = parts.size() > 1 ? parts[1] : std::string();
    Check(platform::AtomicWriteFile(dir + "report.xml", parts[0]), "report written");
    for (const char* file : {"pic.jpg", "pic.bmp"})
        Check(platform::AtomicWriteFile(dir + file, picture), "picture written");
    Check(platform::AtomicWriteFile(dir + "cut.jpg", picture.substr(0, picture.size() / 2)), "picture written");

    static const FixedWidthMeasurer measurer;
    ReportRenderer renderer(ViewerSettings(), measurer);
    renderer.bmpLoader = [mostPixels](const std::string& path, std::string*) { return RawBitmap(path, mostPixels); };
    report.model = renderer.LayoutFile(dir + "report.xml", [](const std::string&, const std::string&) {});
    gReportRoot = XMLNode();
    Check(platform::AtomicWriteFile(dir + "cut.jpg", picture), "picture changed");
    return report;
}

// The pictures the pages show, each once, in the order they first appear.
inline std::vector<const PageBitmap*> ShownPictures(const PageModel& model) {
    std::vector<const PageBitmap*> pictures;
    for (const Page& page : model.pages)
        for (const PageImage& image : page.items.Images())
            if (image.bitmap && image.bitmap->HasPixels() &&
                std::find(pictures.begin(), pictures.end(), image.bitmap.get()) == pictures.end())
                pictures.push_back(image.bitmap.get());
    return pictures;
}

}  // namespace fuzz
