// The event XML reader of the data files: any bytes give well-nested events
// and attribute lists without empty or repeated names.
#include <string>
#include <unordered_set>

#include "FuzzCheck.h"
#include "platform/core/XmlReader.h"

// Follows the nesting with one depth counter shared by the callbacks: a begin event raises it, an
// end event lowers it, and its final value is compared with the parse result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int depth = 0;
    XmlEventReader reader;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        fuzz::Check(!name.empty(), "an element has a name");
        ++depth;
        // The set is new for each element, since the same attribute name may occur again on
        // another element.
        std::unordered_set<std::string_view> names;
        // Attributes are numbered from 1 up to and including Count().
        for (int i = 1; i <= attrs.Count(); ++i) {
            fuzz::Check(!attrs.Name(i).empty(), "an attribute has a name");
            fuzz::Check(names.insert(attrs.Name(i)).second, "an attribute name is given once");
        }
    };
    reader.OnEnd = [&](const std::string& name) {
        fuzz::Check(!name.empty(), "an end tag has a name");
        --depth;
        // Tested at each end tag, because a later begin tag would bring a negative depth back to
        // 0.
        fuzz::Check(depth >= 0, "every end tag closes an open element");
    };
    reader.OnText = [&](const std::string& text) { fuzz::Check(!text.empty(), "text is not delivered empty"); };
    const XmlParseResult result = reader.Parse(fuzz::Text(data, size));
    // Only a closed root promises depth 0; input cut short may leave elements open.
    fuzz::Check(!result.rootClosed || depth == 0, "a closed root leaves no element open");
    fuzz::Check(result.rootClosed != result.error, "a parse either closes the root or reports an error");
    return 0;
}
