// The page that lists the modules of the chosen set, each with its verdict.
#pragma once

#include <vector>

#include "programs/mwverify/module_sets.h"
#include "support/list_view.h"
#include "support/window.h"

namespace verify {

class ModulePage : public mw::Dialog {
 private:
  bool OnInit() override;
  void OnCommand(int id, int notification) override;

  void ShowSet(size_t index) const;
  void AddRow(const ModuleRecord& record) const;

  mw::ListView list_;
  std::vector<ModuleSet> sets_;
};

}  // namespace verify
