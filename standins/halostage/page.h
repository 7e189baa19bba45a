// A page that the host shows: its window, the properties on that window, and its DLL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/halostage.h"
#include "pages/shared/page.h"
#include "standins/halostage/page_window.h"

namespace mw::halostage {

// What the host lends to every page.
struct PageSite {
  IFrameShell* shell;
  IFrameTitleBar* titleBar;
  const Fonts& fonts;
  // Carries out the "Command" of a control that was pressed.
  std::function<void(const std::string& command)> carryOut;
};

class Page {
 public:
  // Reads the page and loads its DLLs, without showing or telling anything. Null, with the reason in `problem`, when
  // one of them is not to be had.
  static std::unique_ptr<Page> Load(const std::string& path, const PageSite& site, std::string& problem);

  Page(Document document, const PageSite& site);
  // Sends DEACTIVATE and END to a page that was shown. Must not run inside one of the page's own calls.
  ~Page();

  // Creates the windows in `area` of the frame, and sends START and ACTIVATE.
  void Show(HWND frame, int id, const RECT& area);

  // Sends the page's "StartCommand", which may work for long.
  void RunStartCommand() const;

  // The page's form body; nothing when it has none, or has none to send now.
  std::optional<std::string> RetrieveForm() const;

  PageWindow& View() { return window_; }
  std::string Param(std::string_view name) const { return window_.Content().object.Param(name); }

 private:
  bool LoadLibraries(std::string& problem);
  void SetProperties();
  void SetProperty(const std::string& name, const void* value);
  void Notify(int command) const;
  void OnPress(const ControlDescription& control) const;

  PageSite site_;
  // They outlive the window, which may hold their window procedures.
  std::vector<Module> companions_;
  Module library_;
  PageNotifyProc notify_ = nullptr;
  PageWindow window_;
  std::vector<std::string> properties_;
  std::string defaultTarget_;
  PageAppData appData_{};
};

}  // namespace mw::halostage
