// Windows-1252 <-> Unicode conversion with the full table.
//
// Every byte 0x00-0xFF maps to one code point. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control code
// points of the same value, so any byte string survives a round trip unchanged.
// Code points with no byte in the code page become "?".
#pragma once

#include <string>
#include <string_view>

// The code point of a Windows-1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

// Windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252 bytes. Characters the code page lacks, and malformed
// UTF-8 sequences, become "?".
std::string Utf8ToCp1252(std::string_view text);
