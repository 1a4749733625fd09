// hPrevInstance: not 0 when another process holds the single-instance lock of this Windows
// directory (single_instance.h).
#include "platform/kernel/modules.h"
#include "platform/runtime/single_instance.h"
#include "platform/runtime/winmain.h"

namespace platform::runtime {

HINSTANCE PreviousInstance() {
  if (CurrentInstanceRole() != InstanceRole::kSecond) return HINSTANCE{0};
  // The running instance is the same program: its instance handle is this one's.
  HINSTANCE same = ProgramModule();
  return same != HINSTANCE{0} ? same : HINSTANCE{1};
}

}  // namespace platform::runtime
