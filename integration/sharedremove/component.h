// A component in the registry's store of shared components.
#pragma once

#include <string>

namespace mw {

class SharedComponent {
 public:
  explicit SharedComponent(const char* name);

  const std::string& Key() const { return key_; }

  // Does nothing when the component is not installed.
  void AddClient(const std::string& client) const;

  // Returns whether that was the last client, and the component has gone with it. A file of a component that goes is
  // deleted only when it is a full local path, no other component lists it under any of its names, and no count under
  // SharedDLLs remains under any of them.
  bool Release(const std::string& client) const;

 private:
  bool IsFree() const;
  void Remove() const;

  std::string key_;
};

}  // namespace mw
