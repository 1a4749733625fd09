// Icons drawn as pictures, and the icon cache's life at start and at the end of the run.
#include "filelist/icons.h"

HGLOBAL hIconList{};
int iconCount = 0;

void pictureExtent(PictureSize size, int* width, int* height) {
  switch (size) {
    case kSmallPicture:
      *width = 2 * systemIconWidth / 3;
      *height = 2 * systemIconHeight / 3;
      break;
    case kLargePicture:
      *width = 2 * systemIconWidth;
      *height = 2 * systemIconHeight;
      break;
    case kNormalPicture:
    default:
      *width = systemIconWidth;
      *height = systemIconHeight;
      break;
  }
}

HBITMAP iconToBitmap(HICON hIcon, PictureSize size) {
  int width = 0, height = 0;
  pictureExtent(size, &width, &height);
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC hdcTarget = CreateCompatibleDC(hdcInfo);
  HDC hdcSource = CreateCompatibleDC(hdcInfo);
  HBITMAP hTarget{};
  if (hdcInfo != HDC{} && hdcTarget != HDC{} && hdcSource != HDC{}) {
    SetMapMode(hdcSource, MM_TEXT);
    hTarget = CreateBitmap(width, height, static_cast<UINT>(displayPlanes),
                           static_cast<UINT>(displayBitsPerPixel), nullptr);
    HBITMAP hSource =
        CreateBitmap(systemIconWidth, systemIconHeight, static_cast<UINT>(displayPlanes),
                     static_cast<UINT>(displayBitsPerPixel), nullptr);
    if (hTarget != HBITMAP{} && hSource != HBITMAP{}) {
      HBITMAP hOldTarget = SelectObject(hdcTarget, hTarget);
      HBITMAP hOldSource = SelectObject(hdcSource, hSource);
      RECT all = {0, 0, systemIconWidth, systemIconHeight};
      FillRect(hdcSource, &all, GetStockBrush(WHITE_BRUSH));
      DrawIcon(hdcSource, 0, 0, hIcon);
      StretchBlt(hdcTarget, 0, 0, width, height, hdcSource, 0, 0, systemIconWidth, systemIconHeight,
                 SRCCOPY);
      SelectObject(hdcSource, hOldSource);
      SelectObject(hdcTarget, hOldTarget);
    } else if (hTarget != HBITMAP{}) {
      DeleteObject(hTarget);
      hTarget = HBITMAP{};
    }
    if (hSource != HBITMAP{}) DeleteObject(hSource);
  }
  if (hdcSource != HDC{}) DeleteDC(hdcSource);
  if (hdcTarget != HDC{}) DeleteDC(hdcTarget);
  if (hdcInfo != HDC{}) DeleteDC(hdcInfo);
  return hTarget;
}

BOOL createIconCache() {
  hIconList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  iconCount = 0;
  return hIconList != HGLOBAL{};
}

namespace {

void deleteCachedPicture(HBITMAP hBitmap, LPCSTR fieldName, LPCSTR ext) {
  if (hBitmap != HBITMAP{} && !DeleteObject(hBitmap)) MessageBox(HWND{}, fieldName, ext, MB_OK);
}

}  // namespace

void releaseIconCache() {
  if (hIconList == HGLOBAL{}) return;
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList != nullptr) {
    for (int i = 0; i < iconCount; ++i) {
      IconCacheEntry& entry = lpIconList[i];
      entry.ext[sizeof entry.ext - 1] = '\0';
      deleteCachedPicture(entry.hNormalBitmap, "lpIconList->hNormalBitmap", entry.ext);
      deleteCachedPicture(entry.hSmallBitmap, "lpIconList->hSmallBitmap", entry.ext);
      deleteCachedPicture(entry.hLargeBitmap, "lpIconList->hLargeBitmap", entry.ext);
    }
    GlobalUnlock(hIconList);
  }
  GlobalFree(hIconList);
  hIconList = HGLOBAL{};
  iconCount = 0;
}
