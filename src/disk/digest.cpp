/*
 * Folds the bytes in order into a 64-bit hash, xor before multiply as FNV-1a requires; empty input
 * returns the starting constant.
 */
#include "disk/digest.h"

namespace turfdash {

std::uint64_t content_digest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace turfdash
