#pragma once

#include <string>
#include <vector>

namespace turfdash {

// Whether the game was held before its first screen (it starts once there is room) or in play
// (it carries on where it was).
enum class HeldAt { start, play };

// What a terminal of `width` x `height`, too small for the game, is told: its size, what the
// game needs, how to get it and how to leave, broken into lines that fit its width.
std::vector<std::string> room_message(int width, int height, HeldAt held);

// The xterm window-size request (CSI 8 ; rows ; columns t), honoured by some terminals, that
// asks a terminal of `width` x `height` to grow to room for the game's whole screen: never
// smaller than it is.
std::string grow_request(int width, int height);

}  // namespace turfdash
