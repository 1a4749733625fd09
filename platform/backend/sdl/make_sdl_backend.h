// Makes the SDL2 backend without bringing SDL's headers to the caller. The host window gets the
// title; Open fails, with SDL's reason in OpenError, when no display is named. The window is
// made while the program starts: when the display named cannot be opened after all, the first
// call that needs the window calls lateFailure with SDL's reason, on the program's thread, and
// lateFailure ends the process (with none given, the backend ends it with exit code 1).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace platform::backend {

using LateOpenFailure = std::function<void(const std::string& error)>;

std::unique_ptr<Backend> MakeSdlBackend(std::string title, LateOpenFailure lateFailure = {});

}  // namespace platform::backend
