// HandleTable: the table behind one kind of 16-bit handle (windows, menus, GDI objects, global
// blocks...). Every platform module keeps its objects in one of these.
//
// Handles are indexes into a slot array, 1..65535; 0 is never given out. A freed handle is not
// handed out again until the allocator has gone once round the table, so a stale handle almost
// always fails cleanly instead of reaching a newer object. Lookups of freed or unknown
// handles return nullptr; nothing here throws across the API. A table may keep its lowest
// handles out of use (ReserveLow) where small numbers already mean something else to the API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Which of the system resources a table draws on: GetFreeSystemResources reports the fullest
// table of the USER pool (windows, menus, classes...) and of the GDI pool (pens, brushes, fonts,
// bitmaps, regions, device contexts...). A table made without a pool is placed by its kind:
// "window(s)", "menu(s)", "class(es)", "accelerator tables" are USER's, "GDI objects" and
// "device contexts" GDI's (any case); other kinds count in neither.
enum class ResourcePool { kNone, kUser, kGdi };

// The part of a table that the free-resources report reads, independent of the object type.
class HandleTableBase {
 public:
  explicit HandleTableBase(std::string_view kind, ResourcePool pool = ResourcePool::kNone);
  virtual ~HandleTableBase();
  HandleTableBase(const HandleTableBase&) = delete;
  HandleTableBase& operator=(const HandleTableBase&) = delete;

  std::string_view Kind() const { return kind_; }
  ResourcePool Pool() const { return pool_; }
  virtual size_t Used() const = 0;
  static constexpr size_t kCapacity = 0xFFFF;

  // Every live table, for GetFreeSystemResources.
  static const std::vector<HandleTableBase*>& All();

 private:
  std::string_view kind_;
  ResourcePool pool_;
};

template <class Handle, class Object>
class HandleTable : public HandleTableBase {
 public:
  explicit HandleTable(std::string_view kind, ResourcePool pool = ResourcePool::kNone)
      : HandleTableBase(kind, pool) {}

  // Keeps handles 1..count from ever being given out (nor found); they count as taken. Call
  // while the table is empty. Clear keeps the reservation.
  void ReserveLow(size_t count) {
    if (used_ != 0 || count >= kCapacity) return;
    reserved_ = count;
    if (next_ < reserved_) next_ = reserved_;
  }

  // Stores the object and returns its new handle, or Handle{0} when all 65535 are in use.
  Handle Add(Object object) {
    if (used_ + reserved_ == kCapacity) return Handle{0};
    while (slots_.size() < kCapacity + 1 && (used_ + reserved_ + 1) * 2 > slots_.size()) {
      // Grow while the table is at least half full, so a scan for a free slot stays short.
      size_t grown = slots_.empty() ? 64 : slots_.size() * 2;
      slots_.resize(grown < kCapacity + 1 ? grown : kCapacity + 1);
    }
    for (;;) {
      next_ = next_ + 1 >= slots_.size() ? reserved_ + 1 : next_ + 1;
      if (!slots_[next_]) break;
    }
    slots_[next_] = std::make_unique<Object>(std::move(object));
    ++used_;
    return static_cast<Handle>(static_cast<uint16_t>(next_));
  }

  Object* Find(Handle h) const {
    size_t i = static_cast<uint16_t>(h);
    if (i == 0 || i >= slots_.size() || !slots_[i]) return nullptr;
    return slots_[i].get();
  }

  bool Contains(Handle h) const { return Find(h) != nullptr; }

  // Removes the object; false when the handle was not live.
  bool Remove(Handle h) {
    size_t i = static_cast<uint16_t>(h);
    if (i == 0 || i >= slots_.size() || !slots_[i]) return false;
    slots_[i].reset();
    --used_;
    return true;
  }

  // Calls f(handle, object&) for every live object, in handle order.
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 1; i < slots_.size(); ++i) {
      if (slots_[i]) f(static_cast<Handle>(static_cast<uint16_t>(i)), *slots_[i]);
    }
  }

  void Clear() {
    slots_.clear();
    used_ = 0;
    next_ = reserved_;
  }

  size_t Used() const override { return used_; }

 private:
  // Objects live behind unique_ptr so a pointer from Find stays valid while others are added.
  std::vector<std::unique_ptr<Object>> slots_;
  size_t used_ = 0;
  size_t next_ = 0;
  size_t reserved_ = 0;  // handles 1..reserved_ are never given out
};

}  // namespace platform
