// Helpers of the renderer tests: lay out report XML text with the fixed-width
// measurer and compare page-model dumps with golden files.
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"

#include <gtest/gtest.h>

#include <string>

// Settings with every default and no title images.
ViewerSettings TestSettings();

// A bitmap loader that gives every ".bmp" path a 200 by 100 bitmap.
std::shared_ptr<PageBitmap> FakeBmpLoader(const std::string& path, std::string* refusal = nullptr);

// Parses text (root "report", or "reports" in batch mode) and lays it out.
PageModel LayoutText(const std::string& xml, const ViewerSettings& settings = TestSettings(), bool batch = false,
                     bool landscape = false);

// Compares model.Dump() with tests/data/viewer/golden/<name>.txt. With the
// environment variable MOXTN_UPDATE_GOLDEN set, the file is rewritten instead.
void ExpectGolden(const PageModel& model, const std::string& name);

// Items of one kind on a page.
template <typename T>
std::vector<T> ItemsOf(const PageModel& model, size_t page) {
    std::vector<T> out;
    if (page >= model.pages.size()) return out;
    for (const PageItem& item : model.pages[page].items)
        if (const T* t = std::get_if<T>(&item)) out.push_back(*t);
    return out;
}

// The first text run holding exactly text, on any page (page index out).
const PageText* FindText(const PageModel& model, const std::string& text, size_t* page = nullptr);
