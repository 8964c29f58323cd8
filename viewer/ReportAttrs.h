// Attribute access shared by the parts of the report renderer.
#pragma once

#include "viewer/xmlParser.h"

#include <string>

namespace report_attrs {

// The name of attribute i; the empty text past the last one.
inline std::string AttrName(const XMLNode& e, int i) {
    const char* n = e.AttrNameAt(i);
    return n ? n : "";
}

// The value of attribute i; a bare flag reads as the empty text.
inline std::string AttrValue(const XMLNode& e, int i) {
    const char* v = e.AttrValueAt(i);
    return v ? v : "";
}

// The face a text or cell too wide for its room is printed in.
inline constexpr const char* kNarrowFont = "Arial Narrow";

}  // namespace report_attrs
