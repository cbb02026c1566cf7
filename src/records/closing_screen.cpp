#include "records/closing_screen.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void show_closing_screen(Console&) {}
}  // namespace turfdash
