/*
 * Converts between a surface's 32-bit pixels, red in bits 16 to 23 and blue lowest, and the packed
 * three-byte RGB that libpng's simplified API takes. Both directions go through a full-size buffer
 * in memory, and a failure returns false with a message naming the path. ReadPng touches the
 * surface only after the whole image has decoded, so a failed read leaves it as it was.
 */
#include "platform/backend/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::backend {

bool WritePng(const Surface& surface, const std::string& hostPath, std::string& error) {
  if (surface.Width() == 0 || surface.Height() == 0) {
    error = "the desktop is empty, nothing to write to " + hostPath;
    return false;
  }
  // The cast makes the product size_t, so a large surface does not overflow int.
  std::vector<png_byte> rgb(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < surface.Height(); ++y) {
    const uint32_t* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      *out++ = static_cast<png_byte>(row[x] >> 16);
      *out++ = static_cast<png_byte>(row[x] >> 8);
      *out++ = static_cast<png_byte>(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_RGB;
  std::string temporary = hostPath + ".part";
  if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = "cannot write " + hostPath + ": " + image.message;
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    // The message is built before remove, which may change errno.
    error = "cannot write " + hostPath + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& hostPath, Surface& surface, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, hostPath.c_str())) {
    error = "cannot read " + hostPath + ": " + image.message;
    return false;
  }
  // Caps the buffer at 16384 x 16384 x 3 bytes, about 805 million; from here an early return must
  // free what the begun read holds.
  if (image.width > 16384 || image.height > 16384) {
    error = "cannot read " + hostPath + ": larger than any desktop";
    png_image_free(&image);
    return false;
  }
  // The begun read filled in the file's own format; replacing it asks for conversion to RGB, and
  // must come before PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = "cannot read " + hostPath + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  surface.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  const png_byte* in = rgb.data();
  for (int y = 0; y < surface.Height(); ++y) {
    uint32_t* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x, in += 3) {
      // Bytes 33 66 99 (hex) become 0x00336699; the top byte stays zero.
      row[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
  }
  return true;
}

}  // namespace platform::backend
