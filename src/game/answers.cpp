/*
 * Compares the whole answer, untrimmed, so "N " still means yes.
 */
#include "game/answers.h"

namespace turfdash {

bool answered_no(std::string_view answer) { return answer == "N" || answer == "n"; }

}  // namespace turfdash
