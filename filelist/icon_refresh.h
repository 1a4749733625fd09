// An association that changed while the program runs: the icon cache forgets the extension's
// entry, so the next file of that extension that a scan or a paint meets looks its program up
// again and the windows show the new icon at their next rescan.
#pragma once

#include "platform/win16.h"

// Retires the cache entry of the extension (without its dot, any case): no lookup finds it
// again, and its icon and pictures stay alive until the cache is released at the end of the
// run, because the File entries of open windows may still show them until they are scanned
// again. Nothing happens when the extension has no entry.
void forgetCachedIcon(LPCSTR lpExtension);
