// The SDL2 backend: one resizable host window that shows the desktop 1:1 (from a streaming
// texture or the window's surface, see host_renderer.h), with the real mouse, keyboard, text
// input, files dropped from the host desktop, host cursors and beeps. Only the backend's own
// sources include this header (it brings SDL's); others make the backend through
// make_sdl_backend.h.
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/host_renderer.h"
#include "platform/backend/sdl/sdl_audio.h"

namespace platform::backend {

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(std::string title) : title_(std::move(title)) {}
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override { Close(); }

  std::string_view Name() const override { return "sdl"; }
  bool Open(int width, int height) override;
  void Close() override;
  void Present(const Surface& screen, const Region& dirty) override;
  bool NextEvent(InputEvent& out, int timeoutMs) override;
  void SetCursor(const IconImage* cursor) override;
  void Beep(UINT type) override;
  bool HostSize(int& width, int& height) const override;
  void NameHostWindow(std::string_view title, const IconImage* icon) override;
  void RaiseHostWindow() override;
  void Wake() override;

  std::string OpenError() const override { return error_; }  // in SDL's words
  const std::vector<UINT>& Beeps() const { return beeps_; }

 private:
  bool Translate(const SDL_Event& event, InputEvent& out);
  void Redraw();
  bool EnsureTexture(int width, int height);
  void ChooseRenderer();
  void PresentOnSurface(const Surface& screen, const Region& dirty);
  SDL_Cursor* CursorFor(const IconImage& image);

  struct CachedCursor {
    IconImage image;
    SDL_Cursor* cursor = nullptr;
  };

  std::string title_;
  // The event type another thread pushes to end a wait (0 until the video is started).
  std::atomic<Uint32> wakeEvent_{0};
  std::string error_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  HostRenderer rendering_ = HostRenderer::kSurface;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;  // of the window surface last presented on
  std::vector<std::string> dropFiles_;
  std::vector<CachedCursor> cursors_;
  TonePlayer tones_;
  std::vector<UINT> beeps_;
};

}  // namespace platform::backend
