#include "platform/core/XmlReader.h"

namespace {
const std::string kEmpty;
}

const std::string& XmlAttributes::Name(int i) const
{
    return i >= 1 && i <= Count() ? items_[static_cast<std::size_t>(i - 1)].first : kEmpty;
}

const std::string& XmlAttributes::Value(int i) const
{
    return i >= 1 && i <= Count() ? items_[static_cast<std::size_t>(i - 1)].second : kEmpty;
}

int XmlAttributes::IndexOf(std::string_view) const { return 0; }

std::string XmlAttributes::Get(std::string_view, std::string_view def) const { return std::string(def); }

void XmlAttributes::Add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }

XmlParseResult XmlEventReader::Parse(std::string_view) { return {}; }

std::string XmlEventReader::Repair(std::string_view text) { return std::string(text); }
