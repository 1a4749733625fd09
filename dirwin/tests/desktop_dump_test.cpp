// A directory window read from outside, as a user's script reads it: the dump of the running
// program names the window, its status bar and the texts their paints drew.
#include <fstream>
#include <map>

#include "dirwin/tests/directory_run.h"
#include "platform/backend/trace.h"
#include "platform/testing/trace_records.h"

namespace {

using namespace directory_run;
using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

TEST(DesktopDump, TheStatusBarTextAndTheLabelsOfAFixtureDirectory) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
  const std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "alpha.txt", "12345");
  WriteHostFile(work / "beta.txt", "1234567890");
  std::filesystem::create_directories(work / "sub");
  Then(desktop, [] {
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    // beta.txt is marked, as a click would mark it.
    HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    auto* entries = static_cast<FileEntry*>(GlobalLock(hList));
    ASSERT_NE(entries, nullptr);
    for (int i = 0; i < GetStateNumber(hwnd, fileCount); ++i) {
      if (std::string(entries[i].label) == "beta.txt") entries[i].selected = 1;
    }
    GlobalUnlock(hList);
    InvalidateRect(hwnd, nullptr, TRUE);
  });
  Settle(desktop);  // the window paints before the dump
  const std::filesystem::path dump = desktop.TempRoot() / "dump.txt";
  desktop.Script("dump \"" + dump.string() + "\"");
  EXPECT_EQ(desktop.Run(&WinMain), 0);

  std::vector<std::string> lines;
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string window;
  for (const TraceRecord& w : RecordsOf(lines, "window")) {
    if (w.Get("caption") == "C:\\WORK [SYSTEM]") window = w.handle;
  }
  ASSERT_FALSE(window.empty()) << "no window of C:\\WORK in the dump";
  std::string bar;
  for (const TraceRecord& c : RecordsOf(lines, "child")) {
    if (c.Get("parent") == window && c.Get("class") == kStatusBarClass) bar = c.handle;
  }
  ASSERT_FALSE(bar.empty()) << "no status bar in the dump";

  std::vector<std::string> barTexts, windowTexts;
  std::map<std::string, std::string> backgrounds;
  for (const TraceRecord& t : RecordsOf(lines, "text")) {
    if (t.handle == bar) barTexts.push_back(t.Get("text"));
    if (t.handle == window) {
      windowTexts.push_back(t.Get("text"));
      backgrounds[t.Get("text")] = t.Get("background");
    }
  }
  ASSERT_EQ(barTexts.size(), 1u);
  EXPECT_EQ(barTexts[0].rfind("1 Of 2 Selected File(s), 10 Bytes, 2 Folder(s) (", 0), 0u)
      << barTexts[0];
  for (const char* label : {"..", "sub", "alpha.txt", "beta.txt"}) {
    EXPECT_NE(std::find(windowTexts.begin(), windowTexts.end(), label), windowTexts.end())
        << label << " is not among the window's texts";
  }
  // The marked entry's label stands on the highlight, the others on the window's colour.
  EXPECT_EQ(backgrounds["beta.txt"], platform::TraceColor(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(backgrounds["alpha.txt"], platform::TraceColor(GetSysColor(COLOR_WINDOW)));
}

}  // namespace
