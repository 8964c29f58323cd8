// Texts with letters outside ASCII for the tests of names of files and of
// what fields keep, in UTF-8.
#pragma once

namespace testsupport {

// A folder's name of letters the code page lacks and letters it has:
// "Łódź café 2026".
inline constexpr const char* kNameOutsideAscii =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA caf\xC3\xA9 2026";

// A text typed into a field: "Łódź Ω", whose "Ł", "ź" and "Ω" the code page
// lacks.
inline constexpr const char* kTextOutsideTheCodePage =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA \xCE\xA9";

}  // namespace testsupport
