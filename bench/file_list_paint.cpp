// Painting a directory window's file list in List Display: paintFileList over lists of 1,000 and
// 32,767 entries in a real directory window (the program's own start-up, then DIRPROC's window
// on the bench's directory, in its own font) that shows about twenty rows, against the floor of
// drawing the same visible rows (label and three detail columns) with bare TextOut calls and
// nothing else. Only the visible rows are drawn, so the figure should hardly grow with the list;
// what does grow is the one walk that clears every entry's rectangles.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/seconds_per.h"
#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "dirwin/layout.h"
#include "filelist/filelist.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/kernel/modules.h"
#include "platform/runtime/run.h"
#include "platform/win16.h"
#include "shell/program_start.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A list of `count` files as the scan leaves it in List Display, measured in the window's font.
void FillList(HWND hwnd, HDC hdc, int count) {
  HGLOBAL hList = GlobalAlloc(GHND, static_cast<DWORD>(count) * sizeof(FileEntry));
  auto* entries = static_cast<FileEntry*>(GlobalLock(hList));
  for (int i = 0; i < count; ++i) {
    FileEntry* e = entryAt(entries, i);
    wsprintf(e->name, "file%05d.txt", i);
    lstrcpy(e->label, e->name);
    wsprintf(e->path, "C:\\BENCH\\%s", e->name);
    e->kind = kKindUnassociated;
    e->depth = 2;
    e->size = static_cast<DWORD>(i) * 37;
    e->date = (14 << 9) | (3 << 5) | 5;
    e->time = (14 << 11) | (7 << 5);
    e->attributes = _A_ARCH;
    DWORD extent = GetTextExtent(hdc, e->label, lstrlen(e->label));
    e->labelWidth = static_cast<short>(LOWORD(extent));
    e->labelHeight = static_cast<short>(HIWORD(extent));
  }
  GlobalUnlock(hList);
  releaseWindowFileList(hwnd);
  SetStateField(hwnd, hFileList, static_cast<WORD>(hList));
  SetStateField(hwnd, fileCount, static_cast<WORD>(count));
  SetStateField(hwnd, nameWidth, 90);
  SetStateField(hwnd, nameHeight, 18);
  SetStateField(hwnd, sizeWidth, 110);
  SetStateField(hwnd, dateWidth, 170);
  SetStateField(hwnd, attrWidth, 120);
}

}  // namespace

int main() {
  // A drive table of its own, so the bench never touches the user's drives; new windows list
  // their entries one per row with the internal small pictures.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("file_list_paint_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "c" / "WINDOWS");
  std::filesystem::create_directories(root / "c" / "BENCH");
  std::ofstream(root / "c" / "WINDOWS" / "kadu.ini") << "[DefDisplay]\nType=0\nIcon=0\n";
  std::ofstream(root / "drives.ini")
      << "[C]\nroot = " << (root / "c").string() << "\n[settings]\nwindows = C:\\WINDOWS\n";
  ::setenv("KADU_DRIVES", (root / "drives.ini").c_str(), 1);

  auto owned = std::make_unique<platform::backend::HeadlessBackend>();
  owned->Open(kWidth, kHeight);
  platform::SetActiveBackend(std::move(owned));
  platform::runtime::StartPlatform(kWidth, kHeight);

  // The program's own start-up, then a real directory window on the bench's directory, in its
  // own font, its list replaced by the lists measured here.
  if (!startProgramResources(platform::ProgramModule())) return 1;
  startProgramLists();
  HWND hwnd = openDirectoryWindow("C:\\BENCH", HWND{});
  if (hwnd == HWND{}) return 1;
  MoveWindow(hwnd, 0, 0, 640, 500, TRUE);
  HDC hdc = GetDC(hwnd);
  HFONT hOldFont = SelectObject(hdc, static_cast<HFONT>(GetStateField(hwnd, hFont)));
  double small = 0, large = 0, floor = 0;
  int rows = 0;
  for (int count : {1000, 32767}) {
    FillList(hwnd, hdc, count);
    paintFileList(hwnd, hdc);
    rows = GetStateField(hwnd, rowsPerPage) + 1;
    (count == 1000 ? small : large) = SecondsPer([&] { paintFileList(hwnd, hdc); });
  }

  // The floor: the visible rows' four texts drawn at their places, nothing looked up or stored.
  const int rowHigh = GetStateField(hwnd, rowHeight);
  floor = SecondsPer([&] {
    char text[64];
    for (int row = 0; row < rows; ++row) {
      int y = row * rowHigh;
      int n = wsprintf(text, "file%05d.txt", row);
      TextOut(hdc, 33, y + 2, text, n);
      n = wsprintf(text, "%d Bytes", row * 37);
      TextOut(hdc, 133, y + 2, text, n);
      TextOut(hdc, 253, y + 2, "March 05, 1994  02:07 PM", 24);
      TextOut(hdc, 433, y + 2, "File Modified ", 14);
    }
  });

  std::printf("floor (TextOut of %d visible rows): %.3f ms\n", rows, floor * 1e3);
  std::printf("ours, 1,000 entries: %.3f ms\n", small * 1e3);
  std::printf("ours, 32,767 entries: %.3f ms\n", large * 1e3);
  std::printf("file-list-paint ratio %.2f\n", large / floor);

  SelectObject(hdc, hOldFont);
  ReleaseDC(hwnd, hdc);
  discardDirectoryWindow(hwnd);
  releaseProgramObjects();
  platform::SetActiveBackend(nullptr);
  std::filesystem::remove_all(root);
  return 0;
}
