// Cursors and icons: the system's (by IDC_ / IDI_ id, made once and never destroyed) and the
// program's (from its resource table), the cursor shown and its display count.
#include <map>
#include <span>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/image/decode.h"
#include "platform/user/system_images.h"
#include "platform/user/user_internal.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

// The cursor the program set, its display count (hidden below zero), what the backend was told
// to show, and the system's cursors and icons, made once and shared.
struct Cursors {
  HCURSOR cursor{};
  int count = 0;
  // The image last given to the backend, kept only to compare addresses.
  const IconImage* shown = nullptr;
  // False until the backend has been told once.
  bool told = false;
  std::map<WORD, HCURSOR> systemCursors;
  std::map<WORD, HICON> systemIcons;
};

Cursors& TheCursors() {
  static Cursors cursors;
  return cursors;
}

WORD IdOf(LPCSTR name) {
  return static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
}

// A view, not a copy: the entry's data must outlive it.
std::span<const uint8_t> BytesOf(const ResourceEntry& e) {
  return std::span<const uint8_t>(static_cast<const uint8_t*>(e.data), e.size);
}

// Tells the backend when what should show has changed: the cursor, or nothing while it is
// hidden (SetCursor(NULL) or a display count below zero).
void ShowCurrentCursor() {
  Cursors& s = TheCursors();
  // Leaves before anything is recorded, so the first call with a backend still sends the cursor.
  if (!HasActiveBackend()) return;
  // One blank pixel stands for no cursor, so the backend is given an image in every case. Being
  // static, it keeps one address for the comparisons below.
  static const IconImage kNothing = [] {
    IconImage none;
    none.color.width = none.color.height = 1;
    none.color.pixels.assign(1, 0);
    none.mask.assign(1, 1);
    return none;
  }();
  const IconImage* image = &kNothing;
  // A hidden cursor, no cursor and a handle whose image is gone all fall back to the blank image.
  if (s.count >= 0 && s.cursor != HCURSOR{}) {
    if (const IconImage* c = gdi::CursorImageOf(s.cursor)) image = c;
  }
  // The same cursor image isn't sent twice in a row, but the blank one is sent each time.
  if (s.told && s.shown == image && image != &kNothing) return;
  s.shown = image;
  s.told = true;
  ActiveBackend().SetCursor(image);
}

// The map goes from id to handle, so finding a handle means walking its values.
bool IsSystemCursor(HCURSOR h) {
  for (auto& [id, c] : TheCursors().systemCursors)
    if (c == h) return true;
  return false;
}

bool IsSystemIcon(HICON h) {
  for (auto& [id, i] : TheCursors().systemIcons)
    if (i == h) return true;
  return false;
}

}  // namespace

// Only the records go: the GDI objects aren't destroyed here and the backend isn't told. With the
// told flag cleared, the next change of cursor is sent afresh.
void ResetCursors() {
  TheCursors() = Cursors{};
}

}  // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return HCURSOR{};
  Cursors& s = TheCursors();
  // No instance means the system's own cursors, which are known by number only.
  if (instance == HINSTANCE{}) {
    if (!IS_INTRESOURCE(name)) return HCURSOR{};
    WORD id = IdOf(name);
    auto it = s.systemCursors.find(id);
    // The remembered handle is used only while GDI still has its image; otherwise the cursor is
    // made again and replaces it in the map.
    if (it != s.systemCursors.end() && platform::gdi::CursorImageOf(it->second)) return it->second;
    platform::IconImage image;
    if (!SystemCursorImage(id, image)) return HCURSOR{};
    HCURSOR h = platform::gdi::CreateCursorFromImage(image);
    s.systemCursors[id] = h;
    return h;
  }
  // A program's cursor is made anew on each call, so two loads of one name give two objects, each
  // to be destroyed by itself.
  const platform::ResourceEntry* e =
      FindResourceEntry(instance, platform::ResourceType::kCursor, name);
  if (!e) return HCURSOR{};
  platform::IconImage image;
  // The decoder is given the system's cursor size to work with; data it can't decode gives a null
  // handle.
  if (!platform::DecodeIcon(BytesOf(*e), GetSystemMetrics(SM_CXCURSOR),
                            GetSystemMetrics(SM_CYCURSOR), image))
    return HCURSOR{};
  return platform::gdi::CreateCursorFromImage(image);
}

// Works as LoadCursor does: system icons are made once and shared, the program's are made anew on
// each call.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return HICON{};
  Cursors& s = TheCursors();
  if (instance == HINSTANCE{}) {
    if (!IS_INTRESOURCE(name)) return HICON{};
    WORD id = IdOf(name);
    auto it = s.systemIcons.find(id);
    if (it != s.systemIcons.end() && platform::gdi::IconImageOf(it->second)) return it->second;
    platform::IconImage image;
    if (!SystemIconImage(id, image)) return HICON{};
    HICON h = platform::gdi::CreateIconFromImage(image);
    s.systemIcons[id] = h;
    return h;
  }
  const platform::ResourceEntry* e =
      FindResourceEntry(instance, platform::ResourceType::kIcon, name);
  if (!e) return HICON{};
  platform::IconImage image;
  if (!platform::DecodeIcon(BytesOf(*e), GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                            image))
    return HICON{};
  return platform::gdi::CreateIconFromImage(image);
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  // There are no system bitmaps here, so a null instance gives a null handle.
  if (!name || instance == HINSTANCE{}) return HBITMAP{};
  const platform::ResourceEntry* e =
      FindResourceEntry(instance, platform::ResourceType::kBitmap, name);
  if (!e) return HBITMAP{};
  platform::Image image;
  if (!platform::DecodeBmp(BytesOf(*e), image)) return HBITMAP{};
  return platform::gdi::CreateBitmapFromImage(image);
}

BOOL DestroyCursor(HCURSOR h) {
  if (h == HCURSOR{}) return FALSE;
  // Reports success but keeps the object, since later LoadCursor calls hand out the same handle.
  if (IsSystemCursor(h)) return TRUE;  // shared by everyone, kept for the whole run
  Cursors& s = TheCursors();
  if (!platform::gdi::DestroyCursorObject(h)) return FALSE;
  // Destroying the cursor in use also takes it off the screen: the handle is cleared first, so
  // that ShowCurrentCursor picks the blank image.
  if (s.cursor == h) {
    s.cursor = HCURSOR{};
    ShowCurrentCursor();
  }
  return TRUE;
}

BOOL DestroyIcon(HICON h) {
  if (h == HICON{}) return FALSE;
  // Shared as the system cursors are: TRUE, and nothing is destroyed.
  if (IsSystemIcon(h)) return TRUE;
  return platform::gdi::DestroyIconObject(h);
}

// The handle is kept even while the display count hides it, and appears once ShowCursor brings the
// count back to 0.
HCURSOR SetCursor(HCURSOR h) {
  Cursors& s = TheCursors();
  HCURSOR old = s.cursor;
  s.cursor = h;
  ShowCurrentCursor();
  return old;
}

HCURSOR GetCursor() {
  return TheCursors().cursor;
}

int ShowCursor(BOOL show) {
  Cursors& s = TheCursors();
  // Calls add up: from 0, two hides give -2, and it takes two shows to see the cursor again. Extra
  // shows count as well, so from 1 a single hide leaves it visible.
  s.count += show ? 1 : -1;
  ShowCurrentCursor();
  return s.count;
}
