#include <cstdio>

// Placeholder until the terminal is wired in.
int main() {
    std::fputs("turfdash: the terminal is not wired in yet\n", stderr);
    return 1;
}
