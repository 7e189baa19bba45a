// The rows of the log's list, and how they look.
#pragma once

#include <string>

#include "interfaces/mwprbmgr.h"
#include "pages/shared/page_list.h"

enum class LogListMode { ProblemLog, Undo };

// At most one of the three objects is set; a row without any is the notice of an empty list.
struct LogListRow {
  MwLogEntry* entry = nullptr;
  MwLogDetail* detail = nullptr;
  MwFixOperation* operation = nullptr;
  std::string text;
  bool showsUndoState = false;  // of a detail
};

class LogRows : public mw::PageList<LogListRow> {
 public:
  explicit LogRows(LogListMode mode);

  // Adds the entry with its details and operations, if it belongs in this list. False when the list is full.
  bool AddEntry(MwLogEntry& entry);

 private:
  bool AddDetails(const std::vector<MwLogDetail*>& details, bool showUndoState);
  bool AddOperations(const std::vector<MwFixOperation*>& operations);

  SIZE Measure(const LogListRow& row, HDC dc, const RECT& client) override;
  void Draw(const LogListRow& row, const DRAWITEMSTRUCT& item) override;
  void DrawPicture(const LogListRow& row, const DRAWITEMSTRUCT& item) const;
  RECT TextArea(const LogListRow& row, RECT whole) const;

  LogListMode mode_;
  SIZE entryPicture_;
};
