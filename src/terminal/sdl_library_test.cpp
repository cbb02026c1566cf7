#include "terminal/sdl_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "audio_recording.h"
#include "terminal/audio_device.h"

namespace turfdash {
namespace {

TEST(SdlLibrary, LoadsEveryFunctionOfTheTable) {
    const std::optional<SdlLibrary> sdl = load_sdl_library();
    ASSERT_TRUE(sdl.has_value());
    EXPECT_NE(nullptr, sdl->set_hint);
    EXPECT_NE(nullptr, sdl->log_set_output_function);
    EXPECT_NE(nullptr, sdl->init_sub_system);
    EXPECT_NE(nullptr, sdl->quit_sub_system);
    EXPECT_NE(nullptr, sdl->open_audio_device);
    EXPECT_NE(nullptr, sdl->close_audio_device);
    EXPECT_NE(nullptr, sdl->queue_audio);
    EXPECT_NE(nullptr, sdl->get_queued_audio_size);
    EXPECT_NE(nullptr, sdl->pause_audio_device);
    EXPECT_NE(nullptr, sdl->tls_cleanup);
    // The table calls into the real library.
    EXPECT_EQ(SDL_TRUE, sdl->set_hint("TURFDASH_TEST_HINT", "1"));
}

TEST(SdlLibrary, NothingWhenTheLibraryIsMissingOrIsNotSdl) {
    for (const char* file :
         {"libturfdash-no-such-library.so.0", "/nonexistent/libSDL2-2.0.so.0", "libm.so.6"}) {
        EXPECT_FALSE(load_sdl_library(file).has_value()) << file;
    }
}

bool sdl_is_mapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libSDL2-2.0.so") != std::string::npos) return true;
    }
    return false;
}

// Run in a process of its own, started afresh, so that no other test has loaded SDL before it.
TEST(SdlLibraryDeathTest, MappedOnlyOnceTheFirstSoundPlays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string recording = (std::filesystem::temp_directory_path() /
                                   ("turfdash-" + std::to_string(getpid()) + "-mapped.raw"))
                                      .string();
    // Exits 1 if SDL was there before any sound, 2 if it is not there after one, 3 if the sound
    // found no card.
    EXPECT_EXIT(
        {
            int status = 0;
            {
                DiskAudio disk(recording);
                SdlSoundOutput output;
                if (sdl_is_mapped()) status = 1;
                output.play({528, 0.05, 0.05});
                output.finish();
                if (status == 0 && !sdl_is_mapped()) status = 2;
                if (status == 0 && output.without_card()) status = 3;
            }
            std::_Exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace turfdash
