/*
 * Shifts a client rectangle, shrinking it if necessary, so that it fits in an area with its frame
 * margins around it.
 */
#include "platform/core/ScreenArea.h"

#include <algorithm>

namespace platform {

ScreenRect KeepInside(const ScreenRect& client, const FrameMargins& frame, const ScreenRect& area) {
    if (area.width <= 0 || area.height <= 0) return client;
    const int across = frame.left + frame.right;
    const int down = frame.top + frame.bottom;
    // The frame's rectangle, no larger than the area.
    const int width = std::min(std::max(client.width, 0) + across, area.width);
    const int height = std::min(std::max(client.height, 0) + down, area.height);
    // The caps above keep clamp's upper bound from falling below its lower: client width 1200,
    // margins 8 and 8, area 0 to 1000 give width 1000, left 0, client 984 at 8.
    const int left = std::clamp(client.left - frame.left, area.left, area.left + area.width - width);
    const int top = std::clamp(client.top - frame.top, area.top, area.top + area.height - height);
    // A size of zero or less goes back unchanged.
    return {left + frame.left, top + frame.top, client.width > 0 ? std::max(width - across, 1) : client.width,
            client.height > 0 ? std::max(height - down, 1) : client.height};
}

}  // namespace platform
