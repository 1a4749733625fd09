#include "platform/kernel/handle_table.h"

#include <algorithm>

namespace platform {

namespace {
// Never destroyed: module states that own tables may be static objects destroyed after this
// registry would be, and their tables still unregister themselves then.
std::vector<HandleTableBase*>& Registry() {
  static std::vector<HandleTableBase*>* tables = new std::vector<HandleTableBase*>;
  return *tables;
}
}  // namespace

HandleTableBase::HandleTableBase(std::string_view kind, ResourcePool pool)
    : kind_(kind), pool_(pool) {
  Registry().push_back(this);
}

HandleTableBase::~HandleTableBase() {
  auto& tables = Registry();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

const std::vector<HandleTableBase*>& HandleTableBase::All() {
  return Registry();
}

}  // namespace platform
