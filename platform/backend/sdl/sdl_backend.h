// The SDL2 backend: one resizable host window that shows the desktop 1:1 (from a streaming
// texture or the window's surface, see host_renderer.h), with the real mouse, keyboard, text
// input, files dropped from the host desktop, host cursors and beeps. Only the backend's own
// sources include this header (it brings SDL's); others make the backend through
// make_sdl_backend.h.
//
// Opening the display and making the window take a host a good part of the program's own start
// (the connection, keyboard and input method tables, the window and its image), so Open hands
// them to a thread of their own and returns; the program starts meanwhile. The first call that
// needs the window waits for that thread, once; from then on only the program's thread calls
// SDL. What the program shows or names before then is kept and goes out with the first frame.
//
// A frame goes to the host at most once per display refresh while the program is busy (drawn
// rectangles are copied into the window's image at once, and the host told of them together);
// when the program waits for input, what it drew is shown before the wait.
#pragma once

#include <SDL.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/host_renderer.h"
#include "platform/backend/sdl/make_sdl_backend.h"
#include "platform/backend/sdl/sdl_audio.h"

namespace platform::backend {

class SdlBackend final : public Backend {
 public:
  SdlBackend(std::string title, LateOpenFailure lateFailure)
      : title_(std::move(title)), lateFailure_(std::move(lateFailure)) {}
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
  // On the opening thread: the display, the window and its renderer; false with error_.
  bool OpenHost(int width, int height);
  // Waits for the opening thread (once) and hands the program's thread what it kept meanwhile;
  // false without a window.
  bool Ready();
  void CloseHost();  // the window and the display, on whichever thread holds them
  bool Translate(const SDL_Event& event, InputEvent& out);
  // The waits for the next event: on the X connection's descriptor and the wake pipe, or (on
  // other video drivers) through SDL's own wait, which a pushed event ends.
  bool WaitOnConnection(InputEvent& out, int timeoutMs);
  bool WaitThroughSdl(InputEvent& out, int timeoutMs);
  bool NextEventWithoutDisplay(InputEvent& out, int timeoutMs);
  bool TakeWake();  // empties the wake pipe; whether it held a wake
  // The display went away: from then on nothing is asked of it.
  bool Lost() const;
  void Redraw();
  bool EnsureTexture(int width, int height);
  void ChooseRenderer();
  // Copies the changed rectangles into the window's image or texture, to be shown.
  void Stage(const Surface& screen, const Region& dirty);
  void StageOnSurface(const Surface& screen, const Region& dirty);
  // Shows what was staged since the last frame.
  void ShowFrame();
  bool FrameDue() const;
  void ApplyCursor();
  SDL_Cursor* CursorFor(const IconImage& image);

  struct CachedCursor {
    IconImage image;
    SDL_Cursor* cursor = nullptr;
  };

  std::string title_;
  LateOpenFailure lateFailure_;
  // The opening thread, and what the program asked before the window was there.
  std::thread opener_;
  bool waiting_ = false;  // Open started the thread and nobody waited for it yet
  int askedWidth_ = 0, askedHeight_ = 0;
  std::atomic<bool> wakeWanted_{false};
  std::atomic<bool> openerDone_{false};
  const Surface* earlyScreen_ = nullptr;  // presented before the window was there
  bool titleKept_ = false;
  std::optional<IconImage> iconKept_;
  bool cursorKept_ = false;
  std::optional<IconImage> cursorImage_;  // empty: the host's arrow
  // Staged, not yet shown; when the last frame went out and how long a refresh lasts.
  Region staged_;
  bool stagedAll_ = false;
  Uint64 lastFrameMs_ = 0;
  Uint64 frameMs_ = 16;
  Uint64 lastPumpMs_ = 0;  // when SDL last read the X connection
  Uint64 lastLookMs_ = 0;  // when a busy poll last looked at it
  // The event type another thread pushes to end a wait (0 until the video is started), used
  // only where the wait is SDL's; the pipe another thread writes to end the wait on X11.
  std::atomic<Uint32> wakeEvent_{0};
  int wakeRead_ = -1, wakeWrite_ = -1;
  // The descriptor of the window's X connection (-1 elsewhere), and whether it hung up.
  std::atomic<int> hostFd_{-1};
  bool hostGone_ = false;
  bool lostQuitSent_ = false;  // the quit a lost display gives was handed out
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
