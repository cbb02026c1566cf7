#pragma once

#include <cstdint>
#include <string_view>

namespace turfdash {

// A digest of a file's bytes (FNV-1a), by which a game knows the bytes it wrote when it finds
// them again.
std::uint64_t content_digest(std::string_view bytes);

}  // namespace turfdash
