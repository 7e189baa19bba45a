// The owner of an object that another DLL has made, and that is destroyed by its Release member.
#pragma once

#include <memory>

namespace mw {
namespace detail {

struct CallRelease {
  void operator()(auto* object) const { object->Release(); }
};

}  // namespace detail

template <typename T>
using Released = std::unique_ptr<T, detail::CallRelease>;

}  // namespace mw
