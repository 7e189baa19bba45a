// The strings of COM. Link oleaut32.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

#include "support/handle.h"
#include "support/system.h"

namespace mw {

namespace detail {
inline void CloseBstr(BSTR text) { SysFreeString(text); }
}  // namespace detail

using Bstr = Owner<BSTR, detail::CloseBstr>;

// From and to the ANSI code page. A null BSTR is an empty text.
inline Bstr MakeBstr(std::string_view text) { return Bstr(SysAllocString(Widen(text).c_str())); }
inline std::string BstrText(BSTR text) { return text ? Narrow({text, SysStringLen(text)}) : ""; }

}  // namespace mw
