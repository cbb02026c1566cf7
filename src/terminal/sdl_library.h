#pragma once

// SDL2, loaded while the game runs rather than linked: most games never make a sound, and the
// library with all it brings (X11, Wayland, PulseAudio, ALSA) would otherwise be mapped at every
// launch. SDL's headers give the types and constants only; every call goes through the table.
#include <SDL.h>

#include <optional>

namespace turfdash {

inline constexpr const char* SDL_LIBRARY_FILE = "libSDL2-2.0.so.0";

// The functions of SDL the sound card is driven with, looked up in the loaded library.
struct SdlLibrary {
    decltype(&SDL_SetHint) set_hint = nullptr;
    decltype(&SDL_LogSetOutputFunction) log_set_output_function = nullptr;
    decltype(&SDL_InitSubSystem) init_sub_system = nullptr;
    decltype(&SDL_QuitSubSystem) quit_sub_system = nullptr;
    decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
    decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;
    decltype(&SDL_QueueAudio) queue_audio = nullptr;
    decltype(&SDL_GetQueuedAudioSize) get_queued_audio_size = nullptr;
    decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
    decltype(&SDL_TLSCleanup) tls_cleanup = nullptr;
};

// Loads the library `file` (a name the dynamic loader searches for, or a path) and looks up every
// function of the table; nothing if the library cannot be loaded or lacks one of them. A library
// once loaded stays loaded for the life of the process, as SDL may leave threads of its own
// running in it. Loading reads the library and those it needs from disk, so it is never done on
// the game's thread.
std::optional<SdlLibrary> load_sdl_library(const char* file = SDL_LIBRARY_FILE);

}  // namespace turfdash
