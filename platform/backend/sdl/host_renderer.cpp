/*
 * Settles the renderer from a user's setting and a look at the host: ChooseHostRenderer lets a
 * parsed setting win, and the answer of HostHasRealGpu counts only without one.
 */
#include "platform/backend/sdl/host_renderer.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::backend {

// Both auto and a misspelt name give nullopt, so a caller that wants to warn must compare the text
// itself.
std::optional<HostRenderer> ParseHostRenderer(std::string_view setting) {
  std::string lower;
  for (char c : setting) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "accelerated") return HostRenderer::kAccelerated;
  if (lower == "software") return HostRenderer::kSoftware;
  if (lower == "surface") return HostRenderer::kSurface;
  return std::nullopt;
}

HostRenderer ChooseHostRenderer(std::optional<HostRenderer> setting, bool realGpu) {
  if (setting) return *setting;
  return realGpu ? HostRenderer::kAccelerated : HostRenderer::kSurface;
}

bool HostHasRealGpu() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty and 0 all mean not forced.
  if (forced != nullptr && *forced != '\0' && std::string_view(forced) != "0") return false;
  std::error_code error;
  // With the error code passed, a missing /dev/dri gives an empty loop and no exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

std::string_view HostRendererName(HostRenderer renderer) {
  switch (renderer) {
    case HostRenderer::kAccelerated: return "accelerated";
    case HostRenderer::kSoftware: return "software";
    case HostRenderer::kSurface: return "surface";
  }
  return "surface";
}

}  // namespace platform::backend
