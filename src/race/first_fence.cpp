#include "race/first_fence.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void first_fence_incident(Game&) {}
}  // namespace turfdash
