// Objects behind numbers that are never used twice, so that a stale handle finds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

template <typename Handle, typename Object>
class ObjectTable {
 public:
  Handle Add(Object object) {
    const auto handle = static_cast<Handle>(++lastNumber_);
    objects_.emplace(handle, std::move(object));
    return handle;
  }

  Object* Find(Handle handle) {
    const auto found = objects_.find(handle);
    return found == objects_.end() ? nullptr : &found->second;
  }

  template <typename Condition>
  Handle FirstThat(Condition holds) const {
    for (const auto& [handle, object] : objects_) {
      if (holds(object)) return handle;
    }
    return Handle::None;
  }

  bool Remove(Handle handle) { return objects_.erase(handle) != 0; }

  template <typename Condition>
  void RemoveAllThat(Condition holds) {
    std::erase_if(objects_, [&](const auto& entry) { return holds(entry.second); });
  }

 private:
  std::map<Handle, Object> objects_;
  uint32_t lastNumber_ = 0;
};
