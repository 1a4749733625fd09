// The program's entry point as a 16-bit Windows program has it. The runtime's main() (library
// kadu_runtime) sets the platform up and calls it; the program's executable links kadu_runtime
// and defines WinMain.
#pragma once

#include "platform/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace platform::runtime {

using EntryPoint = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// The instance already running for this Windows directory, handed to WinMain as hPrevInstance:
// not 0 when another process holds the directory's single-instance lock (single_instance.h).
HINSTANCE PreviousInstance();

}  // namespace platform::runtime
