#include "platform/kernel/handle_table.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<HandleTableBase*>& Registry() {
  static std::vector<HandleTableBase*> tables;
  return tables;
}
}  // namespace

HandleTableBase::HandleTableBase(std::string_view kind) : kind_(kind) {
  Registry().push_back(this);
}

HandleTableBase::~HandleTableBase() {
  auto& tables = Registry();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

const std::vector<HandleTableBase*>& HandleTableBase::All() { return Registry(); }

}  // namespace platform
