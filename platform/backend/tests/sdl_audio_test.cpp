// The beep's sound device: without one, the first beep is silence and leaves the terminal
// alone, whatever the sound libraries under SDL would like to say about it.
#include "platform/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace platform::backend {
namespace {

TEST(TonePlayer, AMissingSoundDeviceIsSilenceAndPrintsNothing) {
  // The ALSA driver alone, as on a machine without a sound server: with no sound card it fails
  // loudly on standard error unless it is kept quiet.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf", 1);
  ::testing::internal::CaptureStderr();
  {
    TonePlayer player;
    player.Play(0);
    player.Play(0x30);
    std::fputs("still ours\n", stderr);
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "still ours\n") << "standard error comes back after the device is tried";
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("ALSA_CONFIG_PATH");
}

}  // namespace
}  // namespace platform::backend
