// File icons on real files: programs drawn with their own icons at every size in a real
// directory window, documents with the icon of the program that opens them, the built-in
// fallbacks (the FILEA and FILE ones swapped between the two ways a program is found), hostile
// program files, and the cache: one entry per extension whatever its case, counted as About
// shows it, each picture drawn once per size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "filelist/filelist.h"
#include "filelist/icons.h"
#include "filelist/tests/scan_fixture.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "resources/command_ids.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::testing;
using filelist_test::CreateListWindow;
using filelist_test::EntryNamed;
using kadu_test::Settle;
using kadu_test::Then;
using kadu_test::WriteHostFile;
using platform::testing::TestDesktop;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32 x 32 icon picture of one colour whose left quarter is transparent.
std::vector<uint8_t> SolidIcon(uint32_t rgb) {
  DibPicture s;
  s.width = s.height = 32;
  s.bpp = 24;
  s.pixel = [rgb](int x, int) { return x < 8 ? 0u : rgb; };
  s.transparent = [](int x, int) { return x < 8; };
  return BuildDib(s);
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
}

// C:\BIN holds a red NE program, a blue PE program, a program without icons and a text file
// named like a program; documents in C:\DOCS are associated with them in WIN.INI.
void WritePrograms(TestDesktop& desktop) {
  const fs::path bin = desktop.DriveRoot('C') / "BIN";
  WriteBytes(bin / "red.exe", BuildNe(IconResources({SolidIcon(0xFF0000)}, 1, 1), "Red Tool"));
  WriteBytes(bin / "blue.exe", BuildPe(IconResources({SolidIcon(0x0000FF)}, 1, 1)));
  WriteBytes(bin / "bare.exe", BuildNe({{16, 1, {0}}}, "No Icons"));
  WriteHostFile(bin / "text.exe", "not a program at all");
}

// The colour of the window's pixel at the given fraction of the entry's painted picture.
COLORREF PictureColour(HWND hwnd, const FileEntry& e, int xNum, int xDen) {
  HDC hdc = GetDC(hwnd);
  int x = e.iconRect.left + (e.iconRect.right - e.iconRect.left) * xNum / xDen;
  int y = (e.iconRect.top + e.iconRect.bottom) / 2;
  COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(hwnd, hdc);
  return c;
}

TEST(FileIcons, ProgramsAndTheirDocumentsArePaintedWithTheProgramsIconAtEachSize) {
  TestDesktop desktop;
  WritePrograms(desktop);
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[Extensions]\nwri=C:\\BIN\\BLUE.EXE ^.wri\n");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nType=0\nIcon=1\n");
  const fs::path bin = desktop.DriveRoot('C') / "BIN";
  WriteHostFile(bin / "letter.wri", "a letter");
  static HWND hwnd;
  Then(desktop, [&desktop] {
    hwnd = openDirectoryWindow("C:\\BIN", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 10, 10, 500, 500, TRUE);
    for (int kind : {1, 2, 3}) {
      Then(desktop, [kind] { SendMessage(hwnd, WM_SYSCOMMAND, kSysInternalSmall + kind, 0); });
      Settle(desktop);
      Then(desktop, [kind] {
        SCOPED_TRACE("icon kind " + std::to_string(kind));
        int wide = 0, high = 0;
        iconExtentForKind(kind, &wide, &high);
        struct Case {
          const char* name;
          COLORREF colour;
        };
        for (const Case& c :
             {Case{"red.exe", kRed}, Case{"blue.exe", kBlue}, Case{"letter.wri", kBlue}}) {
          FileEntry e = EntryNamed(hwnd, c.name);
          ASSERT_EQ(e.iconRect.right - e.iconRect.left, wide) << c.name;
          ASSERT_EQ(e.iconRect.bottom - e.iconRect.top, high) << c.name;
          EXPECT_EQ(PictureColour(hwnd, e, 3, 4), c.colour) << c.name;
          // The transparent quarter shows the white the picture was drawn on.
          EXPECT_EQ(PictureColour(hwnd, e, 0, 4), kWhite) << c.name;
        }
        // The two programs' pictures are their own; the document's is its extension's.
        const FileEntry program = EntryNamed(hwnd, "red.exe");
        const FileEntry document = EntryNamed(hwnd, "letter.wri");
        EXPECT_TRUE(entryOwnsPicture(&program));
        EXPECT_FALSE(entryOwnsPicture(&document));
        const PictureSize size = kind == 1   ? kNormalPicture
                                 : kind == 2 ? kSmallPicture
                                             : kLargePicture;
        EXPECT_EQ(EntryNamed(hwnd, "bare.exe").hBitmap, sharedPictures[size][kFileEIcon]);
        EXPECT_EQ(EntryNamed(hwnd, "text.exe").hBitmap, sharedPictures[size][kFileEIcon]);
      });
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// The icon of each document comes from the program that opens it. A program that
// FindExecutable finds (WIN.INI or the registration database names it, and the document
// exists) gives FILEA when it has no icon and FILE when it is not a program; a program that
// only the WIN.INI line names, because FindExecutable finds nothing for a document that is not
// there, gives the two the other way round.
TEST(FileIcons, DocumentsTakeTheirProgramsIconOrTheSwappedFallbacks) {
  TestDesktop desktop;
  WritePrograms(desktop);
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[Extensions]\n"
                "red=C:\\BIN\\RED.EXE ^.red\n"
                "bar=C:\\BIN\\BARE.EXE ^.bar\n"
                "txe=C:\\BIN\\TEXT.EXE ^.txe\n"
                "mis=C:\\BIN\\MISSING.EXE ^.mis\n"
                "sta=*star\n"
                "gon=C:\\BIN\\BARE.EXE ^.gon\n"
                "gtx=C:\\BIN\\TEXT.EXE ^.gtx\n");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nType=0\nIcon=1\n");
  const fs::path docs = desktop.DriveRoot('C') / "DOCS";
  for (const char* name :
       {"a.red", "a.bar", "a.txe", "a.mis", "a.sta", "a.zzz", "a.reg", "readme"}) {
    WriteHostFile(docs / name, "document");
  }
  Then(desktop, [] {
    // The registration database alone names the program of ".reg".
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".reg", REG_SZ, "RegDoc", 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "RegDoc\\shell\\open\\command", REG_SZ,
                          "C:\\BIN\\RED.EXE %1", 0),
              ERROR_SUCCESS);
    struct Case {
      const char* path;
      int builtin;          // the built-in icon, or -1 for the program's own
      const char* program;  // the cache entry's program
    };
    const Case cases[] = {
        {"c:\\docs\\a.red", -1, "C:\\BIN\\RED.EXE"},
        {"c:\\docs\\a.reg", -1, "C:\\BIN\\RED.EXE"},
        {"c:\\docs\\a.bar", kFileAIcon, ""},
        {"c:\\docs\\a.txe", kFileIcon, ""},
        {"c:\\docs\\a.mis", kFileIcon, ""},
        {"c:\\docs\\a.sta", kFileIcon, ""},
        {"c:\\docs\\a.zzz", kFileIcon, ""},
        {"c:\\docs\\readme", kFileIcon, nullptr},  // no extension: not cached
        {"c:\\docs\\gone.gon", kFileIcon, ""},     // missing: WIN.INI only, no icon
        {"c:\\docs\\gone.gtx", kFileAIcon, ""},    // missing: WIN.INI only, not a program
    };
    int expectedCount = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      HICON hIcon = fileIcon(c.path, _A_ARCH);
      if (c.builtin >= 0) {
        EXPECT_EQ(hIcon, builtinIcons[c.builtin]);
      } else {
        for (HICON hBuiltin : builtinIcons) EXPECT_NE(hIcon, hBuiltin);
        const platform::IconImage* image = platform::gdi::IconImageOf(hIcon);
        ASSERT_NE(image, nullptr);
        const int w = image->color.width;
        EXPECT_EQ(image->color.pixels[size_t(w / 2) * w + w * 3 / 4], 0xFF0000u);
      }
      if (c.program == nullptr) continue;
      ++expectedCount;
      EXPECT_EQ(iconCount, expectedCount);  // every extension counts, whatever its icon
      auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
      EXPECT_STREQ(lpIconList[iconCount - 1].program, c.program);
      GlobalUnlock(hIconList);
      // The second document of the extension is answered by the cache.
      EXPECT_EQ(fileIcon(c.path, _A_ARCH), hIcon);
      EXPECT_EQ(iconCount, expectedCount);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(FileIcons, ExtensionsThatDifferOnlyInCaseShareOneEntryAndItsPictures) {
  TestDesktop desktop;
  WritePrograms(desktop);
  WriteHostFile(desktop.WindowsDirectory() / "win.ini", "[Extensions]\ntxt=C:\\BIN\\RED.EXE\n");
  WriteHostFile(desktop.DriveRoot('C') / "DOCS" / "a.txt", "a");
  WriteHostFile(desktop.DriveRoot('C') / "DOCS" / "b.txt", "b");
  Then(desktop, [] {
    const int before = iconCount;
    HICON lower = fileIcon("c:\\docs\\a.txt", _A_ARCH);
    HICON upper = fileIcon("c:\\docs\\b.TXT", _A_ARCH);
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(iconCount, before + 1);
    // Each size is drawn once and then handed out again, whichever case asks.
    for (PictureSize size : {kSmallPicture, kLargePicture, kNormalPicture}) {
      HBITMAP first = fileBitmap("c:\\docs\\a.txt", _A_ARCH, size);
      EXPECT_NE(first, sharedPictures[size][kFileIcon]);
      EXPECT_EQ(fileBitmap("c:\\docs\\b.TXT", _A_ARCH, size), first);
      EXPECT_EQ(fileBitmap("c:\\docs\\a.txt", _A_ARCH, size), first);
    }
    EXPECT_NE(fileBitmap("c:\\docs\\a.txt", _A_ARCH, kSmallPicture),
              fileBitmap("c:\\docs\\a.txt", _A_ARCH, kLargePicture));
    EXPECT_EQ(iconCount, before + 1);

    // Without room for an entry a document shows the plain icon, and nothing is counted.
    const HGLOBAL hCache = hIconList;
    const int count = iconCount;
    hIconList = HGLOBAL{};
    EXPECT_EQ(fileIcon("c:\\docs\\a.doc", _A_ARCH), builtinIcons[kFileIcon]);
    EXPECT_EQ(fileBitmap("c:\\docs\\a.doc", _A_ARCH, kLargePicture),
              sharedPictures[kLargePicture][kFileIcon]);
    EXPECT_EQ(iconCount, count);
    hIconList = hCache;
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Programs without a usable icon of their own, hostile ones among them, get FILEE, shared and
// never released with a list; so do ".com" and ".bat" files, which are never opened, and any
// file below a folder whose name holds ".exe".
TEST(FileIcons, ProgramsWithoutAnIconOfTheirOwnGetFilee) {
  TestDesktop desktop;
  const fs::path bad = desktop.DriveRoot('C') / "BAD";
  const std::vector<uint8_t> good = BuildNe(IconResources({SolidIcon(0xFF0000)}, 1, 1), "Good");
  WriteBytes(bad / "good.exe", good);
  WriteBytes(bad / "bare.exe", BuildNe({}, "No Icons"));
  WriteHostFile(bad / "empty.exe", "");
  WriteBytes(bad / "cut.exe", std::vector<uint8_t>(good.begin(), good.begin() + 0x50));
  {
    // The resource table's offsets and lengths point far past the end of the file.
    std::vector<uint8_t> far = good;
    const size_t table = 0x40 + (far[0x40 + 0x24] | (far[0x40 + 0x25] << 8));
    for (size_t at = table + 2 + 8; at + 12 <= far.size() && at < table + 40; at += 12)
      Set16(far, at, 0xFFF0);
    WriteBytes(bad / "far.exe", far);
  }
  {
    // A PE whose resource directory points back at itself.
    std::vector<uint8_t> loop = BuildPe(IconResources({SolidIcon(0xFF0000)}, 1, 1));
    Set32(loop, 0x200 + 16 + 4, 0x80000000u);
    WriteBytes(bad / "loop.dll", loop);
  }
  WriteHostFile(bad / "run.com", "");
  WriteHostFile(bad / "go.bat", "@echo off\n");
  WriteHostFile(desktop.DriveRoot('C') / "TOOLS.EXE" / "doc.txt", "doc");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=1\nSHOWdll=1\n");
  Then(desktop, [] {
    for (const char* path :
         {"c:\\bad\\bare.exe", "c:\\bad\\empty.exe", "c:\\bad\\cut.exe", "c:\\bad\\far.exe",
          "c:\\bad\\loop.dll", "c:\\bad\\run.com", "c:\\bad\\go.bat", "c:\\tools.exe\\doc.txt"}) {
      SCOPED_TRACE(path);
      HICON hIcon = fileIcon(path, _A_ARCH);
      EXPECT_EQ(hIcon, builtinIcons[kFileEIcon]);
      releaseFileIcon(path, _A_ARCH, hIcon);  // shared: left alone
      EXPECT_EQ(fileBitmap(path, _A_ARCH, kNormalPicture),
                sharedPictures[kNormalPicture][kFileEIcon]);
    }
    HICON own = fileIcon("c:\\bad\\good.exe", _A_ARCH);
    for (HICON hBuiltin : builtinIcons) EXPECT_NE(own, hBuiltin);
    releaseFileIcon("c:\\bad\\good.exe", _A_ARCH, own);
    EXPECT_EQ(platform::gdi::IconImageOf(own), nullptr);  // the caller's, and released
    EXPECT_EQ(iconCount, 0);                              // programs are never cached

    HWND hwnd = CreateListWindow("C:\\BAD [SYSTEM]", {.icons = 1});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    EXPECT_EQ(EntryNamed(hwnd, "far.exe").hBitmap, sharedPictures[kNormalPicture][kFileEIcon]);
    const FileEntry good = EntryNamed(hwnd, "good.exe");
    EXPECT_TRUE(entryOwnsPicture(&good));
    discardDirectoryWindow(hwnd);
    BITMAP info;
    EXPECT_NE(GetObject(sharedPictures[kNormalPicture][kFileEIcon], sizeof info, &info), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

}  // namespace
