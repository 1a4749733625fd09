#include "platform/backend/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/backend/message_box_codes.h"

namespace platform::backend {
namespace {

constexpr int kToneMs = 150;
constexpr int kFadeMs = 10;
constexpr double kAmplitude = 0.3 * 32767;
// Beeps that arrive faster than they play are dropped rather than piling up.
constexpr int kMaxQueuedMs = 500;

// The sound libraries under SDL (ALSA, PulseAudio, JACK) print their complaints straight to
// standard error when there is no sound device: a machine without one gets silence, not a
// page of messages on the terminal. While the device is opened and closed, standard error
// goes nowhere; it comes back as it was.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

int TonePitch(UINT type) {
  switch (type) {
    case kBeepStop: return 330;
    case kBeepQuestion: return 660;
    case kBeepExclamation: return 880;
    case kBeepInformation: return 1320;
    case kBeepSpeaker: return 1000;
    default: return 750;
  }
}

std::vector<int16_t> MakeTone(UINT type, int sampleRate) {
  int count = sampleRate * kToneMs / 1000;
  int fade = sampleRate * kFadeMs / 1000;
  double step = 2 * std::numbers::pi * TonePitch(type) / sampleRate;
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    double envelope = 1.0;
    if (i < fade) envelope = static_cast<double>(i) / fade;
    if (count - 1 - i < fade) envelope = static_cast<double>(count - 1 - i) / fade;
    samples[i] = static_cast<int16_t>(std::lround(kAmplitude * envelope * std::sin(step * i)));
  }
  return samples;
}

void TonePlayer::Open() {
  if (device_ != 0) return;
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

void TonePlayer::Close() {
  if (device_ == 0) return;
  QuietStandardError quiet;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void TonePlayer::Play(UINT type) {
  if (!tried_) {
    tried_ = true;
    Open();
  }
  if (device_ == 0) return;
  Uint32 queuedBytes = SDL_GetQueuedAudioSize(device_);
  if (queuedBytes > static_cast<Uint32>(sampleRate_) * 2 * kMaxQueuedMs / 1000) return;
  std::vector<int16_t> tone = MakeTone(type, sampleRate_);
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

}  // namespace platform::backend
