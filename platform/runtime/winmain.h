// The program's entry point as a 16-bit Windows program has it. The runtime's main() (library
// kadu_runtime) sets the platform up and calls it; the program's executable links kadu_runtime
// and defines WinMain.
#pragma once

#include "platform/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace platform::runtime {

using EntryPoint = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// The instance already running for this Windows directory, handed to WinMain as hPrevInstance.
// Until the single-instance lock exists there is never one: HINSTANCE{0}.
HINSTANCE PreviousInstance();

}  // namespace platform::runtime
