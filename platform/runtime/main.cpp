// The process entry of every program built on the platform: it only hands over to the runtime,
// which calls the program's WinMain.
#include "platform/runtime/run.h"

int main(int argc, char** argv) {
  return platform::runtime::Main(argc, argv, &WinMain);
}
