// Shows a rich-text document read by the core reader in a text control:
// one block per paragraph, each run in its weight, slant, underline and size.
#pragma once

#include "platform/core/RtfReader.h"

class QTextEdit;

namespace platform {

// Replaces the control's content with the document.
void ShowRtfDocument(QTextEdit* edit, const RtfDocument& document);

}  // namespace platform
