/*
 * Opens SDL at run time and fills a table with the addresses of the functions the game calls. The
 * table is handed out whole or not at all, so a caller who gets one need not test its entries.
 */
#include "terminal/sdl_library.h"

#include <dlfcn.h>

namespace turfdash {
namespace {

// The function type comes from the table's entry, and the cast is unchecked: a name paired with
// the wrong entry would still compile.
template <typename Function>
bool look_up(void* library, const char* name, Function*& function) {
    void* symbol = dlsym(library, name);
    function = reinterpret_cast<Function*>(symbol);
    return symbol != nullptr;
}

}  // namespace

std::optional<SdlLibrary> load_sdl_library(const char* file) {
    // Never closed: see the header. RTLD_LOCAL keeps SDL's names from resolving anyone else's.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    SdlLibrary sdl;
    // The chain stops at the first name not found, leaving the later entries null; such a table is
    // dropped below.
    const bool complete =
        look_up(library, "SDL_SetHint", sdl.set_hint) &&
        look_up(library, "SDL_LogSetOutputFunction", sdl.log_set_output_function) &&
        look_up(library, "SDL_InitSubSystem", sdl.init_sub_system) &&
        look_up(library, "SDL_QuitSubSystem", sdl.quit_sub_system) &&
        look_up(library, "SDL_OpenAudioDevice", sdl.open_audio_device) &&
        look_up(library, "SDL_CloseAudioDevice", sdl.close_audio_device) &&
        look_up(library, "SDL_QueueAudio", sdl.queue_audio) &&
        look_up(library, "SDL_GetQueuedAudioSize", sdl.get_queued_audio_size) &&
        look_up(library, "SDL_PauseAudioDevice", sdl.pause_audio_device) &&
        look_up(library, "SDL_TLSCleanup", sdl.tls_cleanup);
    if (!complete) return std::nullopt;
    return sdl;
}

}  // namespace turfdash
