// The resource table: icons, cursors and bitmaps decoded from file bytes, found by name without
// regard to case or by number; the system's own cursors and icons; the class icon of an icon.
#include <cstring>

#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

// Low byte first, as Windows file formats store words: 0x1234 goes in as 34 12. The casts drop
// whatever lies above bit 15.
void Put16(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so the colour 0x00FF0000 is written as 00 00 FF 00, which a 32-bit DIB
// reads as blue 0, green 0, red 255.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<int>(v & 0xFFFF));
  Put16(b, static_cast<int>(v >> 16));
}

// A 32x32 .ico (or .cur with its hot spot) of one colour, fully opaque.
std::vector<uint8_t> IconFile(uint32_t rgb, bool cursor = false, int hx = 0, int hy = 0) {
  const int n = 32;
  std::vector<uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, n);
  // The DIB inside an icon gives the colour rows and the mask rows together as its height, so 32
  // rows of picture are declared as 64.
  Put32(dib, 2 * n);
  Put16(dib, 1);
  Put16(dib, 32);
  // Six zero fields bring the header to the 40 bytes it declares: 16 written above and 24 here.
  for (int i = 0; i < 6; ++i) Put32(dib, 0);
  for (int i = 0; i < n * n; ++i) Put32(dib, rgb);
  // One mask bit per pixel makes 4 bytes a row, already a multiple of four, so the mask takes 32 *
  // 4 = 128 bytes.
  for (int i = 0; i < n * 4; ++i) dib.push_back(0);  // AND mask: all opaque
  std::vector<uint8_t> f;
  Put16(f, 0);
  Put16(f, cursor ? 2 : 1);
  Put16(f, 1);
  f.push_back(n);
  f.push_back(n);
  f.push_back(0);
  f.push_back(0);
  // The same two words of the directory entry mean planes and bits per pixel in an icon, but the
  // hot spot in a cursor.
  Put16(f, cursor ? hx : 1);
  Put16(f, cursor ? hy : 32);
  Put32(f, static_cast<uint32_t>(dib.size()));
  // The image starts after the 6-byte directory header and its single 16-byte entry.
  Put32(f, 22);
  f.insert(f.end(), dib.begin(), dib.end());
  return f;
}

// A 4x2 24-bit .bmp of one colour.
std::vector<uint8_t> BitmapFile(uint32_t rgb) {
  // Four pixels of 3 bytes fill 12 bytes. BMP rows are padded to a multiple of four, so this width
  // needs no padding, while a width of 5 would.
  const int w = 4, h = 2, row = 12;
  std::vector<uint8_t> f;
  f.push_back('B');
  f.push_back('M');
  // 14 bytes of file header and 40 of bitmap header come before the pixels: 54 + 12 * 2 = 78 bytes
  // in all.
  Put32(f, 54 + row * h);
  Put32(f, 0);
  Put32(f, 54);
  Put32(f, 40);
  Put32(f, w);
  Put32(f, h);
  Put16(f, 1);
  Put16(f, 24);
  for (int i = 0; i < 6; ++i) Put32(f, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      f.push_back(static_cast<uint8_t>(rgb));
      f.push_back(static_cast<uint8_t>(rgb >> 8));
      f.push_back(static_cast<uint8_t>(rgb >> 16));
    }
  return f;
}

// The table's entries point into red, cur and bmp, so these are members that live as long as the
// table. Filling one of them again after SetUp would leave its entries pointing at freed bytes.
class ResourcesTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    red = IconFile(0xFF0000);
    cur = IconFile(0x00FF00, true, 5, 9);
    bmp = BitmapFile(0x0000FF);
    // BROKEN offers 10 bytes of a valid icon: enough for the 6-byte header, but the directory
    // entry is cut off, so decoding has to fail.
    table = {
        {ResourceType::kIcon, "FOLDER", red.data(), red.size()},
        {ResourceType::kCursor, "DRPFIL_SINGLE", cur.data(), cur.size()},
        {ResourceType::kBitmap, "SMLICO", bmp.data(), bmp.size()},
        {ResourceType::kIcon, MAKEINTRESOURCE(12), red.data(), red.size()},
        {ResourceType::kIcon, "BROKEN", red.data(), 10},
    };
    RegisterResources(inst, table);
  }
  // An arbitrary instance number; loads find the table by giving the same one.
  HINSTANCE inst = static_cast<HINSTANCE>(3);
  std::vector<uint8_t> red, cur, bmp;
  std::vector<ResourceEntry> table;
};

TEST_F(ResourcesTest, FoundByNameWithoutCaseOrByNumber) {
  struct Case {
    LPCSTR name;
    bool found;
  } cases[] = {{"FOLDER", true}, {"folder", true},
               {"#12", true},    {MAKEINTRESOURCE(12), true},
               {"FILE", false},  {MAKEINTRESOURCE(13), false},
               {"BROKEN", false}};
  for (const Case& c : cases) {
    HICON h = LoadIcon(inst, c.name);
    // A numeric name is a small integer held in a pointer, and streaming it as a string would read
    // memory at that address.
    EXPECT_EQ(h != HICON{}, c.found) << (IS_INTRESOURCE(c.name) ? "number" : c.name);
  }
  EXPECT_EQ(LoadIcon(static_cast<HINSTANCE>(4), "FOLDER"), HICON{}) << "another instance";
  HICON h = LoadIcon(inst, "Folder");
  const IconImage* img = gdi::IconImageOf(h);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->color.width, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(img->color.pixels[0], 0xFF0000u);
  EXPECT_TRUE(DestroyIcon(h));
  EXPECT_FALSE(DestroyIcon(h));
}

TEST_F(ResourcesTest, CursorsKeepTheirHotSpotAndSetCursorTellsTheBackend) {
  HCURSOR c = LoadCursor(inst, "drpfil_single");
  ASSERT_NE(c, HCURSOR{});
  const IconImage* img = gdi::CursorImageOf(c);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->hotspotX, 5);
  EXPECT_EQ(img->hotspotY, 9);
  HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
  ASSERT_NE(arrow, HCURSOR{});
  EXPECT_EQ(LoadCursor(HINSTANCE{}, IDC_ARROW), arrow) << "one system arrow";
  EXPECT_NE(LoadCursor(HINSTANCE{}, IDC_WAIT), HCURSOR{});
  // SetCursor answers with the cursor it replaces, so the arrow is set first to give the next call
  // a known answer.
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(c), arrow);
  EXPECT_EQ(backend->lastCursor, img);
  // ShowCursor keeps a count that starts at 0 here: hiding takes it to -1, showing brings it back
  // to 0, and the backend gets the picture again.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_NE(backend->lastCursor, img) << "hidden";
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(backend->lastCursor, img);
  EXPECT_TRUE(DestroyCursor(arrow)) << "system cursors are kept";
  EXPECT_NE(gdi::CursorImageOf(arrow), nullptr);
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
    EXPECT_NE(LoadIcon(HINSTANCE{}, id), HICON{});
}

TEST_F(ResourcesTest, LoadBitmapDecodesTheBmp) {
  HBITMAP b = LoadBitmap(inst, "SMLICO");
  ASSERT_NE(b, HBITMAP{});
  BITMAP bm;
  ASSERT_GT(GetObject(b, sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(LoadBitmap(inst, "NONE"), HBITMAP{});
}

TEST_F(ResourcesTest, AnIconShowsItsClassIconAndTheWindowSetsTheClassCursor) {
  WNDCLASS wc;
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = "WithIcon";
  wc.hIcon = LoadIcon(inst, "FOLDER");
  wc.hCursor = LoadCursor(inst, "DRPFIL_SINGLE");
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND h = Create("WithIcon", "C", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
  ShowWindow(h, SW_SHOWMINIMIZED);
  // Emptied after ShowWindow, so that the searches below see just the messages that Drain brings.
  log.clear();
  Drain();
  EXPECT_GE(Find(WM_PAINTICON, h), 0);
  EXPECT_EQ(Find(WM_PAINT, h), -1) << "an icon with a class icon is painted by the system";
  EXPECT_GE(Find(WM_ICONERASEBKGND, h), 0);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(ScreenPixel(r.left + 16, r.top + 16), 0xFF0000u);

  ShowWindow(h, SW_RESTORE);
  POINT p{20, 20};
  ClientToScreen(h, &p);
  // No handler is set and the test sets no cursor itself, so the class cursor has to come from the
  // default handling of the mouse move.
  backend->Step({Move(p.x, p.y)});
  RunLoop();
  EXPECT_EQ(GetCursor(), wc.hCursor);
}

}  // namespace
}  // namespace platform::user::testing
