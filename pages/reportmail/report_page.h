// The page on which the user writes a problem report: its fields, and the form that they make.
#pragma once

#include <optional>
#include <string>

#include "interfaces/halostage.h"
#include "pages/shared/embedded_dialog.h"

namespace mw {

class ReportPage {
 public:
  void Activate(HWND page);
  void Deactivate();

  // Nothing, after telling the user, when the recipient is missing.
  std::optional<std::string> BuildForm() const;

 private:
  void OpenFields(const halostage::PageAppData& frames);
  bool IsTicked(const char* checkBox) const;

  HWND page_ = nullptr;
  halostage::PageAppData ownFrames_{};
  EmbeddedDialog to_;
  EmbeddedDialog from_;
  EmbeddedDialog subject_;
  EmbeddedDialog body_;
  std::string component_;
};

// Starts the system's help viewer on the page's help file.
void ShowTicketHelp();

}  // namespace mw
