// The viewer's settings file, which both programs read: the viewer keeps all
// its settings there (in its current folder), moxtn reads one switch from it
// (in its start folder, where it starts the viewer) to decide whether its
// reports go to the viewer. The names and that switch's rule stand here once
// so the two programs cannot read the file differently.
#pragma once

#include <string>

inline constexpr const char* kViewerIniName = "Vistrel.ini";
inline constexpr const char* kViewerIniSection = "Vistrel";

// Whether moxtn hands its reports to the viewer; the viewer's settings window
// shows and edits it. On when the stored number is greater than 0 ("1" when
// the key is missing), so "-1", "0", an empty value and one that does not
// begin with a number are off and "2" is on.
inline constexpr const char* kViewerEnabledKey = "Enabled";
inline constexpr const char* kViewerEnabledDefault = "1";

// The switch in the settings file iniPath; read at every call, nothing kept.
bool ReadViewerEnabled(const std::string& iniPath);
