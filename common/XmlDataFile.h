// The one save of an XML data file (teams list, roster, games list, match,
// season file): its text built in memory, then saved over the file as it
// was read, with the same words for the same failures whichever file it is.
#pragma once

#include <functional>
#include <string>

#include "platform/core/FileAsRead.h"

class XmlTextBuffer;

// Builds the file's text into a new XmlTextBuffer with build (false when it
// could not) and saves it at path over the file as read (read: what was
// read of it, or platform::NothingReadAt for a new file;
// platform::SaveFileAsRead). The text is written with one call: a file
// stream would write a season's games list in many small pieces. On success
// read describes the file saved. False when nothing was written, the old
// file, if any, left as it was; *error (when given) then says why, as the
// reason alone, for the caller's message to put after the file's name:
// "no file name" (an empty path), the words of a text that could not be
// built whole (the buffer's stream could not be made or a write to it
// failed: platform::SaveErrorText(ENOMEM)), the save's reason ("disk full",
// "permission denied", ...), or platform::ChangedSinceReadText when the file
// was changed since it was read (*changed set, when given).
[[nodiscard]] bool SaveXmlDataFile(const std::string& path, const std::function<bool(XmlTextBuffer&)>& build,
                                   platform::FileAsRead& read, std::string* error = nullptr, bool* changed = nullptr);
