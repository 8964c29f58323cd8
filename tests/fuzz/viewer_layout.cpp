// The viewer's parser followed by the report layout, measured with the
// fixed-width measurer: a "report" root, else a "reports" root in batch mode,
// laid out onto a page model and dumped as the golden tests do.
#include <string>

#include "FuzzCheck.h"
#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"
#include "viewer/xmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    bool batch = false;
    XMLParseResult result;
    XMLNode root = BuildXmlTree(text, "report", &result);
    if (root.IsNullNode() && result.error == XmlErrFirstTagNotFound) {
        batch = true;
        root = BuildXmlTree(text, "reports", &result);
    }
    if (root.IsNullNode()) return 0;

    static const FixedWidthMeasurer measurer;
    ReportRenderer renderer(ViewerSettings(), measurer);
    renderer.batch = batch;
    const PageModel model = renderer.Layout(root);
    model.Dump();
    gReportRoot = XMLNode();
    return 0;
}
