// The list block and its release: which pictures an entry owns, the failures a release
// reports, and a window's list that is never released twice.
#include <cstring>

#include "filelist/tests/scan_fixture.h"

namespace filelist_test {
namespace {

// Lists are built by hand or by a scan and then released while the program runs. The results are
// read back through system calls: GetObject shows whether a picture survived, GlobalFlags and
// GlobalSize whether the block did. Each test hands its work to Then before desktop.Run starts
// WinMain, and looks at the message boxes after Run returns. Pictures go into a list as plain
// handles, so a test keeps its own copies of the handles to check them, and to delete the pictures
// that a release leaves alone.
HBITMAP NewPicture() {
  return CreateBitmap(4, 4, 1, 1, nullptr);
}

// GetObject returns 0 for a handle that no longer names an object, so only its result matters and
// the contents of info are ignored.
bool PictureAlive(HBITMAP hBitmap) {
  BITMAP info;
  return GetObject(hBitmap, sizeof info, &info) != 0;
}

struct Made {
  const char* path;
  bool folder;
  HBITMAP picture;
};

// Fills only the fields that this file's tests need: the path, the attributes and the picture. The
// caller passes the same number of entries to the release, because the block is handed back
// without a count.
HGLOBAL MakeList(const std::vector<Made>& made) {
  HGLOBAL hList = createFileList();
  for (size_t i = 0; i < made.size(); ++i) {
    // Growing comes before locking and its result replaces hList, since the grown block may have
    // another handle or address. The argument i is both the number of entries so far and the index
    // of the new one.
    hList = growFileList(hList, static_cast<int>(i));
    auto* lpList = static_cast<FileEntry*>(GlobalLock(hList));
    FileEntry* entry = entryAt(lpList, static_cast<int>(i));
    lstrcpy(entry->path, made[i].path);
    entry->attributes = made[i].folder ? _A_SUBDIR : _A_ARCH;
    entry->hBitmap = made[i].picture;
    GlobalUnlock(hList);
  }
  return hList;
}

TEST(FileList, ReleaseDeletesOnlyThePicturesDrawnFromAProgramsOwnIcon) {
  TestDesktop desktop;
  Then(desktop, [] {
    HBITMAP sharedProgram = sharedPictures[kNormalPicture][kFileEIcon];
    HBITMAP sharedLarge = sharedPictures[kLargePicture][kFileEIcon];
    struct Case {
      const char* path;
      bool folder;
      bool own;  // a picture of its own, which release deletes
    };
    const Case cases[] = {
        {"C:\\tools\\edit.exe", false, true},
        {"C:\\tools\\lib.dll", false, true},
        {"C:\\tools\\disp.drv", false, true},
        {"C:\\tools\\desk.cpl", false, true},
        {"C:\\tools\\vdd.386", false, true},
        {"C:\\run.exe\\notes.txt", false, true},  // ".exe" anywhere in the path counts
        {"C:\\tools\\go.bat", false, false},
        {"C:\\tools\\cmd.com", false, false},
        {"C:\\a.com\\b.exe", false, false},  // ".com" is tested first
        {"C:\\tools.exe", true, false},      // a folder
        {"C:\\docs\\letter.wri", false, false},
    };
    std::vector<Made> made;
    for (const Case& c : cases) made.push_back({c.path, c.folder, NewPicture()});
    // Both paths would count as programs with their own pictures, so only the handle being a
    // shared one keeps these two from deletion.
    made.push_back({"C:\\tools\\plain.exe", false, sharedProgram});
    made.push_back({"C:\\tools\\big.exe", false, sharedLarge});
    HGLOBAL hList = MakeList(made);
    releaseFileList(hList, static_cast<int>(made.size()));

    // For edit.exe own is true, so the picture must be gone; for go.bat it is false, so the
    // picture must still exist.
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(PictureAlive(made[i].picture), !cases[i].own) << cases[i].path;
    EXPECT_TRUE(PictureAlive(sharedProgram));
    EXPECT_TRUE(PictureAlive(sharedLarge));
    EXPECT_EQ(GlobalSize(hList), 0u);  // the block is gone
    // The release left these to the test; the owned ones are already deleted.
    for (size_t i = 0; i < std::size(cases); ++i)
      if (!cases[i].own) DeleteObject(made[i].picture);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(FileList, AnEmptyListIsFreedAndNoListIsNothingToRelease) {
  TestDesktop desktop;
  Then(desktop, [] {
    HGLOBAL hList = createFileList();
    ASSERT_NE(hList, HGLOBAL{});
    // A count of 0 skips the pictures but must still free the block.
    releaseFileList(hList, 0);
    EXPECT_EQ(GlobalFlags(hList), GMEM_INVALID_HANDLE);
    releaseFileList(HGLOBAL{}, 0);
    // Without a block the count means nothing, so no entry may be touched even when it says 5.
    releaseFileList(HGLOBAL{}, 5);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(FileList, FailuresAreReportedAndTheReleaseGoesOn) {
  TestDesktop desktop;
  // One answer for each box expected below: the picture that cannot be deleted and the block that
  // cannot be freed.
  desktop.Answer(IDOK).Answer(IDOK);
  // Kept outside the lambda because the expected message text is built from the handle after Run.
  HGLOBAL released{};
  Then(desktop, [&released] {
    HBITMAP gone = NewPicture();
    DeleteObject(gone);  // a picture someone else deleted already
    HBITMAP kept = NewPicture();
    released = MakeList({{"C:\\x\\first.exe", false, gone}, {"C:\\x\\second.exe", false, kept}});
    releaseFileList(released, 2);
    // The failure on the first entry must stop neither the second picture's deletion nor the
    // freeing of the block.
    EXPECT_FALSE(PictureAlive(kept));
    EXPECT_EQ(GlobalFlags(released), GMEM_INVALID_HANDLE);
    // A handle that names no block cannot be freed.
    releaseFileList(released, 2);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  auto boxes = desktop.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "free file list icons");
  EXPECT_EQ(boxes[0].caption, "C:\\x\\first.exe");
  // GlobalFree returns the handle itself when it fails, so the same number appears twice: handle
  // 1234 gives "hFileList = 1234, rc=1234".
  int handle = static_cast<WORD>(released);
  EXPECT_EQ(boxes[1].text,
            "hFileList = " + std::to_string(handle) + ", rc=" + std::to_string(handle));
  EXPECT_EQ(boxes[1].caption, "hFileList Free Failed");
}

TEST(FileList, AWindowsListIsForgottenTheMomentItIsReleased) {
  TestDesktop desktop;
  Then(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\WINDOWS [SYSTEM]");
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // Saved before the release, which sets the window's field to 0; the block could not be checked
    // afterwards otherwise.
    HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    EXPECT_NE(hList, HGLOBAL{});
    releaseWindowFileList(hwnd);
    EXPECT_EQ(GetStateField(hwnd, hFileList), 0);
    EXPECT_EQ(GetStateField(hwnd, fileCount), 0);
    EXPECT_EQ(GlobalFlags(hList), GMEM_INVALID_HANDLE);
    releaseWindowFileList(hwnd);  // nothing left: nothing freed, nothing reported
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

}  // namespace
}  // namespace filelist_test
