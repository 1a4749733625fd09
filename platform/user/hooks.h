// The hooks other platform modules set (see user_internal.h), as USER reads them.
#pragma once

#include "platform/user/user_internal.h"

namespace platform::user {

SystemMenuHandler CurrentSystemMenuHandler();
DropFilesHandler CurrentDropFilesHandler();
DropPostedObserver CurrentDropPostedObserver();

}  // namespace platform::user
