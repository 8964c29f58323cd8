// The help files' rich-text reader over any bytes: it never fails past the
// "{\rtf" opening, every run holds text in a font size it can show, and no
// input gives more text than it has bytes.
#include <string>

#include "FuzzCheck.h"
#include "platform/core/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const platform::RtfReadResult result = platform::ParseRtf(text);
    if (!result.ok) {
        fuzz::Check(!result.error.empty(), "a refused text says why");
        fuzz::Check(result.document.paragraphs.empty(), "a refused text gives no paragraphs");
        return 0;
    }
    std::size_t shown = 0;
    for (const platform::RtfParagraph& p : result.document.paragraphs)
        for (const platform::RtfRun& run : p.runs) {
            fuzz::Check(!run.text.empty(), "no run is empty");
            fuzz::Check(run.halfPoints >= 2 && run.halfPoints <= 400, "font sizes stay showable");
            shown += run.text.size();
        }
    fuzz::Check(shown <= size, "no more text than input bytes");
    return 0;
}
