// For tests: the lists of the undo engine's dialogs, which run in the test's own process.
#pragma once

#include <string>

#include "support/list_view.h"

namespace undo::test {

inline std::string Cell(const mw::ListView& list, int item, int column) {
  char text[1024] = "";
  LVITEMA query{.iSubItem = column, .pszText = text, .cchTextMax = sizeof text};
  SendMessageA(list.Get(), LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&query));
  return query.pszText;
}

}  // namespace undo::test
