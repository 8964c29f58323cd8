// Text to integer conversion used throughout the program.
#include "common/ToInt.h"

#include "platform/core/Ini.h"

int ToInt(std::string_view s) { return platform::IniToInt(s); }

int ToInt(const char* s) { return s ? ToInt(std::string_view(s)) : 0; }
