// Makes the SDL2 backend without bringing SDL's headers to the caller. The host window gets the
// title; Open fails, with SDL's reason in OpenError, when there is no display.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace platform::backend {

std::unique_ptr<Backend> MakeSdlBackend(std::string title);

}  // namespace platform::backend
