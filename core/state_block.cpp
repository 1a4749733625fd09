// The Window state block: allocation, the word accessors, and freeing.
#include "core/state_block.h"

namespace {

constexpr int kStateWord = 0;  // the window word that holds the block's handle

HGLOBAL stateBlockOf(HWND hwnd) {
  return static_cast<HGLOBAL>(GetWindowWord(hwnd, kStateWord));
}

bool isStateField(StateField field) {
  return field >= 1 && field <= kStateBlockWords;
}

}  // namespace

WORD GetStateField(HWND hwnd, StateField field) {
  HGLOBAL hBlock = stateBlockOf(hwnd);
  if (hBlock == HGLOBAL{} || !isStateField(field)) return 0;
  auto* lpWords = static_cast<WORD*>(GlobalLock(hBlock));
  if (lpWords == nullptr) return 0;
  WORD value = lpWords[field - 1];
  GlobalUnlock(hBlock);
  return value;
}

int GetStateNumber(HWND hwnd, StateField field) {
  return static_cast<short>(GetStateField(hwnd, field));
}

void SetStateField(HWND hwnd, StateField field, WORD value) {
  HGLOBAL hBlock = stateBlockOf(hwnd);
  if (hBlock == HGLOBAL{} || !isStateField(field)) return;
  auto* lpWords = static_cast<WORD*>(GlobalLock(hBlock));
  if (lpWords == nullptr) return;
  lpWords[field - 1] = value;
  GlobalUnlock(hBlock);
}

BOOL allocStateBlock(HWND hwnd) {
  HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kStateBlockWords * sizeof(WORD));
  if (hBlock == HGLOBAL{}) {
    MessageBox(hwnd, "Unable To Allocate needed memory", nullptr, MB_OK);
    return FALSE;
  }
  SetWindowWord(hwnd, kStateWord, static_cast<WORD>(hBlock));
  return TRUE;
}

BOOL freeStateBlock(HWND hwnd) {
  HGLOBAL hBlock = stateBlockOf(hwnd);
  if (hBlock == HGLOBAL{}) return TRUE;
  // The word is cleared first: whatever happens to the block, nothing reads it after this.
  SetWindowWord(hwnd, kStateWord, 0);
  if (GlobalFree(hBlock) != HGLOBAL{}) {
    MessageBox(hwnd, "Unable To Free needed memory", nullptr, MB_OK);
    return FALSE;
  }
  return TRUE;
}
