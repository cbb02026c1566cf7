/*
 * Spreads one 64-bit seed over four words of state, then steps them at each draw, so the order of
 * draws decides which number each caller gets.
 */
#include "game/random.h"

namespace turfdash {
namespace {

std::uint64_t rotate_left(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t split_mix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& word : state_) word = split_mix(seed);
}

bool Random::restore(const State& state) {
    if (state == State{}) return false;
    state_ = state;
    return true;
}

double Random::uniform() {
    const std::uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotate_left(state_[3], 45);
    // The shift leaves the top 53 bits, a double's whole precision, so the largest result is 1 -
    // 2^-53, never 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace turfdash
