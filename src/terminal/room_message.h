#pragma once

#include <string>
#include <vector>

namespace turfdash {

// What a terminal of `width` x `height`, too small for the game's 80x25, is told: its size, what
// the game needs, how to get it and how to leave, in lines of at most ROOM_MESSAGE_WIDTH
// characters (so that most of it shows even on a very small terminal).
inline constexpr int ROOM_MESSAGE_WIDTH = 40;
std::vector<std::string> room_message(int width, int height);

// The xterm window-size request (CSI 8 ; rows ; columns t), honoured by several terminals, that
// asks a terminal of `width` x `height` to grow to room for the game: never smaller than it is.
std::string grow_request(int width, int height);

}  // namespace turfdash
