// The beeps of the SDL backend: a short tone per MessageBeep kind through the host's sound
// device, queued without a callback. With no sound device the beeps are silent (and still
// recorded by the backend).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform::backend {

// The pitch in Hz of each kind; the stop sound is the lowest, the information sound the highest.
int TonePitch(UINT type);

// About 150 ms of a sine at the kind's pitch, faded in and out so it does not click.
std::vector<int16_t> MakeTone(UINT type, int sampleRate);

class TonePlayer {
 public:
  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer() { Close(); }

  void Open();  // silently stays closed without a sound device
  void Close();
  // Opens the device on the first tone, so a machine without sound neither pays for nor
  // reports its missing device unless the program beeps.
  void Play(UINT type);
  bool IsOpen() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  bool tried_ = false;
};

}  // namespace platform::backend
