/*
 * Derives environment variable names from the product name set by the build, and reads settings
 * through them.
 */
#include "platform/kernel/product.h"

#include <cstdlib>

#ifndef PLATFORM_PRODUCT_NAME
#error "the build names the product: PLATFORM_PRODUCT_NAME"
#endif

namespace platform {

std::string_view ProductName() {
  return PLATFORM_PRODUCT_NAME;
}

std::string ProductVariable(std::string_view setting) {
  std::string variable;
  // Shifts only a to z, independent of locale: 'b' (98) becomes 'B' (66).
  for (char c : ProductName()) variable += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  variable += '_';
  variable += setting;
  return variable;
}

const char* ProductSetting(std::string_view setting) {
  return std::getenv(ProductVariable(setting).c_str());
}

}  // namespace platform
