// hPrevInstance. The single-instance lock on the Windows directory will answer here; until then
// every start is the first.
#include "platform/runtime/winmain.h"

namespace platform::runtime {

HINSTANCE PreviousInstance() {
  return HINSTANCE{0};
}

}  // namespace platform::runtime
