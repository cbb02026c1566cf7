/*
 * Provides one shared silent output, built on the first call.
 */
#include "console/sound_output.h"

namespace turfdash {

SoundOutput& silent_sound() {
    static SilentSound silent;
    return silent;
}

}  // namespace turfdash
