/*
 * Keeps one function pointer for each hook in a single static record, which the setters overwrite
 * and the getters read back. A hook not yet set reads as null, so a caller must test it before
 * calling, as DropFiles in input.cpp does.
 */
#include "platform/user/hooks.h"

namespace platform::user {

namespace {

struct Hooks {
  SystemMenuHandler systemMenu = nullptr;
  DropFilesHandler dropFiles = nullptr;
  DropPostedObserver dropPosted = nullptr;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void SetSystemMenuHandler(SystemMenuHandler handler) {
  TheHooks().systemMenu = handler;
}
void SetDropFilesHandler(DropFilesHandler handler) {
  TheHooks().dropFiles = handler;
}
SystemMenuHandler CurrentSystemMenuHandler() {
  return TheHooks().systemMenu;
}
DropFilesHandler CurrentDropFilesHandler() {
  return TheHooks().dropFiles;
}
void SetDropPostedObserver(DropPostedObserver observer) {
  TheHooks().dropPosted = observer;
}
DropPostedObserver CurrentDropPostedObserver() {
  return TheHooks().dropPosted;
}

}  // namespace platform::user
