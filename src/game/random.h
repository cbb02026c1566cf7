#pragma once

#include <array>
#include <cstdint>

namespace turfdash {

// The game's one source of chance: uniform numbers in [0, 1), seeded once. The generator is
// our own (xoshiro256**) so a seed gives the same game on every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    double uniform();
    // A whole number from 1 to n: 1 + floor(n * uniform()).
    int upto(int n) { return 1 + static_cast<int>(n * uniform()); }
    // An event that happens one time in n.
    bool one_in(int n) { return upto(n) == 1; }

    // The generator's whole state, so a saved game goes on with the same chances.
    using State = std::array<std::uint64_t, 4>;
    State state() const { return state_; }
    // False, leaving the generator as it was, for the one state it can never leave (all zero).
    bool restore(const State& state);

private:
    State state_{};
};

}  // namespace turfdash
