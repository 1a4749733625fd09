// openRenameEditor: where a double click on a label starts the in-place rename.
//
// The editor itself is not built yet: until it is, a double click on a label opens nothing and
// changes nothing, exactly as before. Its builder replaces this body.
#include "dirwin/rename_editor.h"

#include "dirwin/dirwin.h"

void openRenameEditor(HWND hwnd, int index) {
  static_cast<void>(hwnd);
  static_cast<void>(index);
}

void closeRenameEditor() {
  if (renameEditor != HWND{} && IsWindow(renameEditor)) DestroyWindow(renameEditor);
  renameEditor = HWND{};
}
