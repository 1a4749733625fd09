// Arbitrary bytes as a program, an icon or cursor file, a bitmap file, an icon image and a
// version block. Besides not crashing, every picture handed back must be whole: the size
// asked for, one mask entry per pixel.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/image/decode.h"
#include "platform/shellapi/exe_file.h"
#include "platform/shellapi/exe_icon.h"
#include "platform/ver/version_resource.h"

namespace {

void CheckIcon(const platform::IconImage& icon, int w, int h) {
  if (icon.color.width != w || icon.color.height != h) std::abort();
  if (icon.color.pixels.size() != size_t(w) * h || icon.mask.size() != size_t(w) * h) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  platform::IconImage icon;
  for (int index : {0, 1}) {
    if (platform::exe::ExtractIconImage(bytes, index, 32, icon) ==
        platform::exe::IconResult::kIcon) {
      CheckIcon(icon, 32, 32);
    }
  }
  platform::exe::CountIcons(bytes);
  std::string description;
  platform::exe::ModuleDescription(bytes, description);

  if (platform::DecodeIcon(bytes, 16, 16, icon)) CheckIcon(icon, 16, 16);
  if (platform::DecodeIconDib(bytes, 24, 24, icon)) CheckIcon(icon, 24, 24);
  platform::Image image;
  if (platform::DecodeBmp(bytes, image) &&
      image.pixels.size() != size_t(image.width) * image.height) {
    std::abort();
  }

  std::vector<uint8_t> block;
  if (platform::ver::ReadVersionBlock(bytes, block)) {
    size_t offset;
    if (!platform::ver::FindFixedInfo(block, offset)) std::abort();
  }
  size_t offset;
  platform::ver::FindFixedInfo(bytes, offset);
  return 0;
}
