#include "platform/backend/sdl/sdl_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/backend/sdl/host_renderer.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/x11_connection.h"
#include "platform/kernel/product.h"

namespace platform::backend {
namespace {

// Beyond this many dirty rectangles one upload of their bounds is cheaper than many small ones.
constexpr size_t kMaxSeparateUploads = 16;
constexpr size_t kMaxCachedCursors = 32;

bool SameImage(const IconImage& a, const IconImage& b) {
  return a.color.width == b.color.width && a.color.height == b.color.height &&
         a.hotspotX == b.hotspotX && a.hotspotY == b.hotspotY && a.mask == b.mask &&
         a.color.pixels == b.color.pixels;
}

int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// Without a size of its own the host window takes this share of the screen's usable area.
constexpr int kShareOfScreenPercent = 90;
constexpr int kFallbackWidth = 1024, kFallbackHeight = 768;

// The picture of an icon or cursor as an SDL surface with alpha: pixels under the mask are
// transparent, except where invertAsBlack asks for black (cursors that invert the screen).
SDL_Surface* SurfaceOf(const IconImage& image, bool invertAsBlack) {
  const int w = image.color.width, h = image.color.height;
  if (w <= 0 || h <= 0 || image.color.pixels.size() != static_cast<size_t>(w) * h ||
      image.mask.size() != static_cast<size_t>(w) * h)
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      uint32_t color = image.color.pixels[i] & 0xFFFFFF;
      if (image.mask[i] == 0) {
        row[x] = 0xFF000000u | color;
      } else {
        // A host cursor cannot invert the screen; the inverting pixels (the I-beam's) are
        // shown black so they stay visible on the light windows they are mostly used over.
        row[x] = (invertAsBlack && color != 0) ? 0xFF000000u : 0;
      }
    }
  }
  return surface;
}

// Most of the screen the window opens on, for a first start with no size of its own.
void ChooseSize(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    width = kFallbackWidth;
    height = kFallbackHeight;
    return;
  }
  width = usable.w * kShareOfScreenPercent / 100;
  height = usable.h * kShareOfScreenPercent / 100;
}

// Whether a display is named at all: an X server, a Wayland compositor (by name or at its
// default socket) or a driver asked for by name. Without one there is nothing to wait for.
bool DisplayNamed() {
  for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", error);
}

constexpr const char* kNoDisplayNamed =
    "no X11 or Wayland display could be opened (DISPLAY and WAYLAND_DISPLAY unset?)";

}  // namespace

bool SdlBackend::Open(int width, int height) {
  if (!DisplayNamed()) {
    error_ = kNoDisplayNamed;
    return false;
  }
  askedWidth_ = width;
  askedHeight_ = height;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
  }
  waiting_ = true;
  opener_ = std::thread([this, width, height] {
    if (!OpenHost(width, height)) CloseHost();
    openerDone_ = true;
  });
  return true;
}

bool SdlBackend::Ready() {
  if (waiting_) {
    waiting_ = false;
    if (opener_.joinable()) opener_.join();
    if (window_ == nullptr) {
      if (lateFailure_) lateFailure_(error_);
      std::fprintf(stderr, "%s: no display available (SDL: %s)\n", title_.c_str(), error_.c_str());
      std::_Exit(1);
    }
    // A wake asked for while the window was being made had no event to push yet (on X11 it
    // waits in the pipe).
    if (wakeWanted_.exchange(false) && hostFd_ < 0) Wake();
    if (titleKept_ || iconKept_) {
      NameHostWindow(title_, iconKept_ ? &*iconKept_ : nullptr);
      titleKept_ = false;
      iconKept_.reset();
    }
    if (cursorKept_) ApplyCursor();
    if (earlyScreen_ != nullptr) {
      Stage(*earlyScreen_, Region(RECT{0, 0, earlyScreen_->Width(), earlyScreen_->Height()}));
      earlyScreen_ = nullptr;
    }
    // The program is still starting: what it draws in the next moment joins the first frame.
    lastFrameMs_ = SDL_GetTicks64();
  }
  return window_ != nullptr;
}

bool SdlBackend::OpenHost(int width, int height) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The signals that end a run are the runtime's to answer (as a closed window), not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  TakeOverDisplayErrors(title_);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (Uint32 wake = SDL_RegisterEvents(1); wake != static_cast<Uint32>(-1)) wakeEvent_ = wake;
  // Without a display SDL falls back to drivers that show nothing; a window there would leave
  // the user before an invisible desktop. They count only when asked for by name.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    const char* x11 = std::getenv("DISPLAY");
    error_ = x11 != nullptr && *x11 != '\0'
                 ? "the X11 display \"" + std::string(x11) + "\" could not be opened"
                 : kNoDisplayNamed;
    return false;
  }
  if (width <= 0 || height <= 0) ChooseSize(width, height);
  ChooseRenderer();
  // The window is made once, with the flags its renderer needs: a GL renderer given a window
  // without them would make it again.
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (rendering_ == HostRenderer::kAccelerated) flags |= SDL_WINDOW_OPENGL;
  // The surface (also under the software renderer) is the window system's own image, never a
  // texture of a GL renderer.
  if (rendering_ != HostRenderer::kAccelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  hostFd_ = WatchForDisplayLoss(window_);
  if (rendering_ == HostRenderer::kAccelerated) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  } else if (rendering_ == HostRenderer::kSoftware) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (rendering_ != HostRenderer::kSurface && renderer_ == nullptr) {
    // No renderer of the kind chosen: the window's surface needs none.
    rendering_ = HostRenderer::kSurface;
  }
  if (rendering_ == HostRenderer::kSurface) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      error_ = SDL_GetError();
      return false;
    }
    // Touched here, the image's fresh pages cost this thread and not the first frame.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    frameMs_ = static_cast<Uint64>(std::max(1, 1000 / mode.refresh_rate));
  }
  SDL_StartTextInput();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  return true;
}

void SdlBackend::Close() {
  if (opener_.joinable()) opener_.join();
  waiting_ = false;
  if (window_ != nullptr) NoteHostClosing();
  CloseHost();
  for (int* fd : {&wakeRead_, &wakeWrite_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void SdlBackend::CloseHost() {
  tones_.Close();
  // A lost display takes the window, its image and cursors with it: nothing is asked of the
  // dead connection (SDL would wait on it for ever for the window to go).
  const bool lost = Lost();
  if (!lost) {
    for (CachedCursor& c : cursors_) SDL_FreeCursor(c.cursor);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  cursors_.clear();
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  surfaceWidth_ = surfaceHeight_ = 0;
  staged_.Clear();
  stagedAll_ = false;
  earlyScreen_ = nullptr;
  wakeEvent_ = 0;
  hostFd_ = -1;
  if (videoStarted_ && !lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool SdlBackend::EnsureTexture(int width, int height) {
  if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  textureWidth_ = texture_ != nullptr ? width : 0;
  textureHeight_ = texture_ != nullptr ? height : 0;
  return texture_ != nullptr;
}

void SdlBackend::ChooseRenderer() {
  std::optional<HostRenderer> setting;
  if (const char* named = ProductSetting("RENDERER"); named != nullptr && *named != '\0') {
    setting = ParseHostRenderer(named);
    if (!setting && std::string_view(named) != "auto") {
      std::fprintf(stderr,
                   "%s: unknown renderer \"%s\" (accelerated, software, surface or auto); "
                   "choosing by the host\n",
                   ProductVariable("RENDERER").c_str(), named);
    }
  }
  rendering_ = ChooseHostRenderer(setting, setting ? false : HostHasRealGpu());
}

// The changed rectangles copied into the window's surface; ShowFrame shows them.
void SdlBackend::StageOnSurface(const Surface& screen, const Region& dirty) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  bool fresh = surface->w != surfaceWidth_ || surface->h != surfaceHeight_;
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  const RECT bounds{0, 0, std::min(screen.Width(), surface->w),
                    std::min(screen.Height(), surface->h)};
  auto copy = [&](const RECT& r) {
    RECT cut = IntersectRects(r, bounds);
    if (IsEmptyRect(cut)) return;
    const int w = cut.right - cut.left, h = cut.bottom - cut.top;
    auto* to = static_cast<Uint8*>(surface->pixels) + cut.top * surface->pitch + cut.left * 4;
    const uint32_t* from = screen.Row(cut.top) + cut.left;
    const int fromPitch = screen.Width() * static_cast<int>(sizeof(uint32_t));
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
      for (int y = 0; y < h; ++y) {
        std::memcpy(to + y * surface->pitch, reinterpret_cast<const Uint8*>(from) + y * fromPitch,
                    static_cast<size_t>(w) * 4);
      }
    } else {
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, fromPitch, surface->format->format,
                        static_cast<Uint8*>(surface->pixels) + cut.top * surface->pitch +
                            cut.left * surface->format->BytesPerPixel,
                        surface->pitch);
    }
    staged_.Add(cut);
  };
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (fresh) {
    // Only what the desktop does not cover is black.
    if (surface->w > screen.Width() || surface->h > screen.Height())
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    copy(RECT{0, 0, screen.Width(), screen.Height()});
    stagedAll_ = true;
  } else if (dirty.Rects().size() > kMaxSeparateUploads) {
    copy(dirty.Bounds());
  } else {
    for (const RECT& r : dirty.Rects()) copy(r);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlBackend::Stage(const Surface& screen, const Region& dirty) {
  if (screen.Width() == 0 || screen.Height() == 0) return;
  if (rendering_ == HostRenderer::kSurface) {
    StageOnSurface(screen, dirty);
    return;
  }
  if (renderer_ == nullptr) return;
  bool fresh =
      texture_ == nullptr || screen.Width() != textureWidth_ || screen.Height() != textureHeight_;
  if (!EnsureTexture(screen.Width(), screen.Height())) return;
  const int pitch = screen.Width() * static_cast<int>(sizeof(uint32_t));
  auto upload = [&](const RECT& r) {
    RECT cut = IntersectRects(r, RECT{0, 0, screen.Width(), screen.Height()});
    if (IsEmptyRect(cut)) return;
    SDL_Rect area{cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top};
    SDL_UpdateTexture(texture_, &area, screen.Row(cut.top) + cut.left, pitch);
    staged_.Add(cut);
  };
  if (fresh) {
    upload(RECT{0, 0, screen.Width(), screen.Height()});
  } else if (dirty.Rects().size() > kMaxSeparateUploads) {
    upload(dirty.Bounds());
  } else {
    for (const RECT& r : dirty.Rects()) upload(r);
  }
}

bool SdlBackend::FrameDue() const {
  return SDL_GetTicks64() - lastFrameMs_ >= frameMs_;
}

void SdlBackend::ShowFrame() {
  if ((staged_.IsEmpty() && !stagedAll_) || Lost()) return;
  lastFrameMs_ = SDL_GetTicks64();
  if (rendering_ != HostRenderer::kSurface) {
    staged_.Clear();
    Redraw();
    return;
  }
  if (stagedAll_ || staged_.Rects().size() > kMaxSeparateUploads) {
    if (stagedAll_) {
      SDL_UpdateWindowSurface(window_);
    } else {
      RECT b = staged_.Bounds();
      SDL_Rect r{b.left, b.top, b.right - b.left, b.bottom - b.top};
      SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
  } else {
    std::vector<SDL_Rect> shown;
    shown.reserve(staged_.Rects().size());
    for (const RECT& r : staged_.Rects())
      shown.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }
  staged_.Clear();
  stagedAll_ = false;
}

void SdlBackend::Present(const Surface& screen, const Region& dirty) {
  if (waiting_ && !openerDone_) {
    // The window is still being made: its first frame shows the desktop as it is then.
    earlyScreen_ = &screen;
    return;
  }
  if (!Ready() || Lost()) return;
  Stage(screen, dirty);
  if (FrameDue()) ShowFrame();
}

void SdlBackend::Redraw() {
  if (Lost()) return;
  if (rendering_ == HostRenderer::kSurface) {
    if (window_ != nullptr && surfaceWidth_ > 0) SDL_UpdateWindowSurface(window_);
    staged_.Clear();
    stagedAll_ = false;
    return;
  }
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    SDL_Rect whole{0, 0, textureWidth_, textureHeight_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
  }
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Wake() {
  // On X11 the wait is on the connection and this pipe, so no thread but the program's ever
  // calls SDL. Elsewhere SDL's own wait is ended by an event; a wake between the window being
  // made and the program's first wait is pushed when the program's thread takes it over.
  if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, "w", 1);
  wakeWanted_ = true;
  SDL_Event event{};
  event.type = wakeEvent_;
  if (event.type != 0 && hostFd_ < 0) SDL_PushEvent(&event);
}

bool SdlBackend::Lost() const {
  return hostGone_ || DisplayLost();
}

bool SdlBackend::TakeWake() {
  char bytes[64];
  bool woken = false;
  while (wakeRead_ >= 0 && ::read(wakeRead_, bytes, sizeof bytes) > 0) woken = true;
  wakeWanted_ = false;
  return woken;
}

bool SdlBackend::NextEventWithoutDisplay(InputEvent& out, int timeoutMs) {
  // Nothing more can come: the host's quit, once; after it a wait for ever is a quit again, so
  // that no loop waits for input that cannot come, and a shorter wait sleeps (a wake ends it).
  if (!lostQuitSent_ || timeoutMs < 0) {
    lostQuitSent_ = true;
    out = InputEvent{};
    out.kind = InputKind::kQuit;
    return true;
  }
  if (timeoutMs > 0 && wakeRead_ >= 0) {
    pollfd wake{wakeRead_, POLLIN, 0};
    if (::poll(&wake, 1, timeoutMs) > 0) TakeWake();
  }
  return false;
}

bool SdlBackend::NextEvent(InputEvent& out, int timeoutMs) {
  // A poll while the window is being made finds nothing: the host has sent nothing yet.
  if (timeoutMs == 0 && waiting_ && !openerDone_) return false;
  if (!Ready()) {
    out = InputEvent{};
    out.kind = InputKind::kQuit;
    return true;
  }
  if (Lost()) return NextEventWithoutDisplay(out, timeoutMs);
  // A program that waits shows what it drew first; a busy one when a refresh is due.
  if (timeoutMs != 0 || FrameDue()) ShowFrame();
  return hostFd_ >= 0 ? WaitOnConnection(out, timeoutMs) : WaitThroughSdl(out, timeoutMs);
}

bool SdlBackend::WaitOnConnection(InputEvent& out, int timeoutMs) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  // A busy program's poll finds nothing while nothing waits, neither on the connection nor in
  // SDL's queue, within a refresh of the last pump; the connection is looked at once a
  // millisecond at most.
  if (timeoutMs == 0) {
    const Uint64 now = SDL_GetTicks64();
    if (now - lastPumpMs_ < frameMs_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      if (now == lastLookMs_) return false;
      lastLookMs_ = now;
      if (!ConnectionHasInput()) return false;
    }
  }
  for (;;) {
    // Everything the connection holds comes into SDL's queue (its requests are sent first).
    SDL_PumpEvents();
    lastPumpMs_ = SDL_GetTicks64();
    if (Lost()) return NextEventWithoutDisplay(out, timeoutMs);
    SDL_Event event;
    bool took = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      took = true;
      if (Translate(event, out)) return true;
    }
    // What an event skipped just now asked of the host (a redraw) may have brought more in.
    if (took) continue;
    if (timeoutMs == 0) return false;
    if (TakeWake()) return false;  // another thread has work for the loop
    int left = -1;
    if (timeoutMs > 0) {
      Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return false;
      left = static_cast<int>(deadline - now);
    }
    pollfd fds[2] = {{hostFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    int ready = ::poll(fds, wakeRead_ >= 0 ? 2 : 1, left);
    if (ready < 0 && errno != EINTR) {  // nothing more can be waited for
      out = InputEvent{};
      out.kind = InputKind::kQuit;
      return true;
    }
    // The server hung up: the connection is dead even before Xlib says so.
    if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      hostGone_ = true;
      NoteDisplayLost();
    }
  }
}

bool SdlBackend::WaitThroughSdl(InputEvent& out, int timeoutMs) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  for (;;) {
    SDL_Event event;
    bool got = false;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&event) != 0;
      if (!got) {  // the event queue itself failed: nothing more will come
        out = InputEvent{};
        out.kind = InputKind::kQuit;
        return true;
      }
    } else {
      Uint64 now = SDL_GetTicks64();
      int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
      got = left == 0 ? SDL_PollEvent(&event) != 0 : SDL_WaitEventTimeout(&event, left) != 0;
      if (!got && SDL_GetTicks64() >= deadline) return false;
    }
    // Another thread has work for the loop: the wait ends with nothing.
    if (got && event.type == wakeEvent_ && event.type != 0) return false;
    // Events that mean nothing to the desktop are skipped; the wait goes on.
    if (got && Translate(event, out)) return true;
  }
}

bool SdlBackend::Translate(const SDL_Event& event, InputEvent& out) {
  out = InputEvent{};
  switch (event.type) {
    case SDL_QUIT: out.kind = InputKind::kQuit; return true;
    case SDL_MOUSEMOTION:
      out.kind = InputKind::kMouseMove;
      out.x = event.motion.x;
      out.y = event.motion.y;
      out.modifiers = ModifiersFromSdl(static_cast<Uint16>(SDL_GetModState()));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.button = ButtonFromSdl(event.button.button);
      if (out.button == 0) return false;
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::kButtonDown : InputKind::kButtonUp;
      out.x = event.button.x;
      out.y = event.button.y;
      // SDL counts on (3 for a triple click); Windows starts a new pair after a double click.
      out.clicks = event.button.clicks % 2 == 0 ? 2 : 1;
      out.modifiers = ModifiersFromSdl(static_cast<Uint16>(SDL_GetModState()));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.vk = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode,
                                 (event.key.keysym.mod & KMOD_NUM) != 0);
      if (out.vk == 0) return false;
      out.kind = event.type == SDL_KEYDOWN ? InputKind::kKeyDown : InputKind::kKeyUp;
      out.modifiers = ModifiersFromSdl(event.key.keysym.mod);
      return true;
    case SDL_TEXTINPUT: {
      // Ctrl and Alt combinations are keys, not text (USER makes their characters itself);
      // AltGr, which some hosts report as the right Alt, still types.
      SDL_Keymod mod = SDL_GetModState();
      if ((mod & (KMOD_CTRL | KMOD_LALT)) && !(mod & (KMOD_RALT | KMOD_MODE))) return false;
      out.kind = InputKind::kText;
      out.text = event.text.text;
      out.modifiers = ModifiersFromSdl(static_cast<Uint16>(mod));
      return !out.text.empty();
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return false;  // a sideways turn: nothing on the desktop scrolls sideways
      out.kind = InputKind::kWheel;
      SDL_GetMouseState(&out.x, &out.y);
      out.wheelDelta = notches * kWheelNotch;
      out.modifiers = ModifiersFromSdl(static_cast<Uint16>(SDL_GetModState()));
      return true;
    }
    case SDL_DROPBEGIN: dropFiles_.clear(); return false;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        dropFiles_.emplace_back(event.drop.file);
        SDL_free(event.drop.file);
      }
      return false;
    case SDL_DROPTEXT: SDL_free(event.drop.file); return false;
    case SDL_DROPCOMPLETE: {
      if (dropFiles_.empty()) return false;
      // The drop lands where the pointer is now; the host may not have sent the motion yet.
      int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
      SDL_GetGlobalMouseState(&globalX, &globalY);
      SDL_GetWindowPosition(window_, &windowX, &windowY);
      out.kind = InputKind::kDropFiles;
      out.x = globalX - windowX;
      out.y = globalY - windowY;
      out.files = std::move(dropFiles_);
      dropFiles_.clear();
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = InputKind::kFocusIn; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = InputKind::kFocusOut; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = InputKind::kResize;
          out.width = event.window.data1;
          out.height = event.window.data2;
          return true;
        case SDL_WINDOWEVENT_EXPOSED: Redraw(); return false;
        default: return false;
      }
    default: return false;
  }
}

SDL_Cursor* SdlBackend::CursorFor(const IconImage& image) {
  for (CachedCursor& c : cursors_) {
    if (SameImage(c.image, image)) return c.cursor;
  }
  SDL_Surface* surface = SurfaceOf(image, true);
  if (surface == nullptr) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspotX, image.hotspotY);
  SDL_FreeSurface(surface);
  if (cursor == nullptr) return nullptr;
  if (cursors_.size() >= kMaxCachedCursors) {
    // Drop the oldest that is not on screen now.
    SDL_Cursor* current = SDL_GetCursor();
    auto victim = std::find_if(cursors_.begin(), cursors_.end(),
                               [&](const CachedCursor& c) { return c.cursor != current; });
    if (victim != cursors_.end()) {
      SDL_FreeCursor(victim->cursor);
      cursors_.erase(victim);
    }
  }
  cursors_.push_back({image, cursor});
  return cursor;
}

void SdlBackend::SetCursor(const IconImage* cursor) {
  cursorImage_.reset();
  if (cursor != nullptr) cursorImage_ = *cursor;
  cursorKept_ = true;
  if (!waiting_) ApplyCursor();
}

void SdlBackend::ApplyCursor() {
  cursorKept_ = false;
  if (window_ == nullptr || Lost()) return;
  SDL_Cursor* host = cursorImage_ ? CursorFor(*cursorImage_) : nullptr;
  SDL_SetCursor(host != nullptr ? host : SDL_GetDefaultCursor());
}

bool SdlBackend::HostSize(int& width, int& height) const {
  if (waiting_ && askedWidth_ > 0 && askedHeight_ > 0) {
    // The window is made at the size asked; the host's later changes come as resize events.
    width = askedWidth_;
    height = askedHeight_;
    return true;
  }
  if (waiting_) const_cast<SdlBackend*>(this)->Ready();
  if (window_ == nullptr) return false;
  SDL_GetWindowSize(window_, &width, &height);
  return width > 0 && height > 0;
}

void SdlBackend::NameHostWindow(std::string_view title, const IconImage* icon) {
  title_ = title;
  if (waiting_) {
    titleKept_ = true;
    if (icon != nullptr) iconKept_ = *icon;
    return;
  }
  if (window_ == nullptr || Lost()) return;
  SDL_SetWindowTitle(window_, title_.c_str());
  if (icon == nullptr) return;
  if (SDL_Surface* surface = SurfaceOf(*icon, false)) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
}

void SdlBackend::RaiseHostWindow() {
  if (!Ready() || Lost()) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

void SdlBackend::Beep(UINT type) {
  beeps_.push_back(type);
  Ready();  // SDL starts its sound only after its video, on the program's thread
  tones_.Play(type);
}

}  // namespace platform::backend

namespace platform::backend {

std::unique_ptr<Backend> MakeSdlBackend(std::string title, LateOpenFailure lateFailure) {
  return std::make_unique<SdlBackend>(std::move(title), std::move(lateFailure));
}

}  // namespace platform::backend
