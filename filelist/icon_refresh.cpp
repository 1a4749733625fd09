// forgetCachedIcon: the cache entry of an extension whose association changed is retired.
#include "filelist/icon_refresh.h"

#include "filelist/icons.h"

namespace {

// The name a retired entry takes: a control character, which no DOS name holds, so that no
// extension (the empty one of "name." included) matches it.
constexpr char kRetiredExtension[] = "\x01";

}  // namespace

void forgetCachedIcon(LPCSTR lpExtension) {
  if (hIconList == HGLOBAL{} || iconCount <= 0 || lpExtension == nullptr) return;
  char key[sizeof IconCacheEntry{}.ext];
  lstrcpyn(key, lpExtension, sizeof key);
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList == nullptr) return;
  for (int i = 0; i < iconCount; ++i) {
    if (lstrcmpi(lpIconList[i].ext, key) == 0) lstrcpy(lpIconList[i].ext, kRetiredExtension);
  }
  GlobalUnlock(hIconList);
}
