// Text that goes into a web page. Data (team and player names, sites, notes,
// descriptions, labels) is escaped so that it shows as text; the user's own
// HTML (tailoring settings, include files) is written as it stands and never
// passes through here.
#pragma once

#include <string>
#include <string_view>

// A data value as page text: "<", ">", the quotes and an "&" that does not
// already start a complete character reference ("&amp;", "&#233;", "&#xE9;")
// become references; a byte of the Windows code page above 127 becomes the
// numeric reference of its character, so the page reads the same whatever
// character set the browser assumes; a control character becomes a blank.
std::string HtmlEscape(std::string_view text);
// A data value as an attribute: escaped and enclosed in double quotes.
std::string HtmlAttr(std::string_view text);
// True when text starts with a complete character reference ("&name;",
// "&#digits;", "&#xhex;").
bool StartsWithCharacterReference(std::string_view text);
