// Measures and draws the rows of a FaultList, and tells the page what happens in the list.
#pragma once

#include <string>

#include "pages/faultlist/problem_struct.h"
#include "support/listbox/list_box.h"

class ProblemRows final : public mw::RowList<ProblemStruct> {
 public:
  ProblemRows();

 private:
  SIZE Measure(const ProblemStruct& row, HDC dc, const RECT& client) override;
  void Draw(const ProblemStruct& row, const DRAWITEMSTRUCT& item) override;
  void OnNotify(int code) override;

  std::string CaptionOf(const ProblemStruct& row) const;

  UINT criticalCaption_;
};
