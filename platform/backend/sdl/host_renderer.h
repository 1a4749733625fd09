// How the SDL backend puts the desktop on the host window, chosen once before the window is
// made. KaDu draws every pixel itself, so all it asks of the host is to copy a frame: a
// streaming texture on an accelerated renderer where the host has a real GPU, and otherwise the
// window's own surface (a shared-memory image on X11), which costs no GL start-up, no threads
// and no shader cache. SDL's software renderer stays for a user who asks for it.
#pragma once

#include <optional>
#include <string_view>

namespace platform::backend {

enum class HostRenderer {
  kAccelerated,  // SDL's accelerated renderer and a streaming texture
  kSoftware,     // SDL's software renderer and a streaming texture
  kSurface,      // the window surface, updated in the changed rectangles only
};

// The renderer a setting names ("accelerated", "software", "surface"; "auto" or nothing: none),
// in any case; std::nullopt for a name it does not know.
std::optional<HostRenderer> ParseHostRenderer(std::string_view setting);

// The choice: the setting when it names one, else the accelerated renderer only where the
// host's GL runs on a GPU.
HostRenderer ChooseHostRenderer(std::optional<HostRenderer> setting, bool realGpu);

// Whether GL on this host runs on a GPU: a GPU's render node exists and nothing forces Mesa's
// software rasteriser. Asked without making a GL context, which is what it saves.
bool HostHasRealGpu();

std::string_view HostRendererName(HostRenderer renderer);

}  // namespace platform::backend
