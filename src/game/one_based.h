#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace turfdash {

// A fixed table numbered from 1, as the game counts owners, horses, jockeys and slots.
template <typename T, int N>
class OneBased {
public:
    T& operator[](int number) {
        assert(number >= 1 && number <= N);
        return items_[static_cast<std::size_t>(number - 1)];
    }
    const T& operator[](int number) const {
        assert(number >= 1 && number <= N);
        return items_[static_cast<std::size_t>(number - 1)];
    }
    static constexpr int size() { return N; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OneBased&) const = default;

private:
    std::array<T, N> items_{};
};

}  // namespace turfdash
