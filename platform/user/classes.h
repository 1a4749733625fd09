// The window classes and the atom table that class names share with registered messages.
#pragma once

#include <string_view>

#include "platform/user/user_state.h"

namespace platform::user {

// The class of that name (or MAKEINTRESOURCE(atom)), nullptr when none is registered.
WindowClass* FindClass(LPCSTR name);
// The atom of a name, added when missing (0 when the table is full or the name is empty).
ATOM AddAtom(std::string_view name);

}  // namespace platform::user
