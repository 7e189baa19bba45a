// A page that the host shows.
#include "standins/halostage/page.h"

#include <cstdlib>

#include "support/path.h"

namespace mw::halostage {
namespace {

// Only from the host's own folder: a page may come from anywhere, a manual for instance, and must not bring code along.
Module LoadOwnLibrary(std::string_view name, std::string& problem) {
  const bool isOwn = StaysInside(name);
  Module library(isOwn ? LoadLibraryA(JoinPath(ModuleFolder(nullptr), name).c_str()) : nullptr);
  if (!library) problem = "Its component " + std::string(name) + " could not be loaded.";
  return library;
}

}  // namespace

std::unique_ptr<Page> Page::Load(const std::string& path, const PageSite& site, std::string& problem) {
  auto document = LoadDocument(path);
  if (!document) {
    problem = ErrorText();
    return nullptr;
  }
  auto page = std::make_unique<Page>(std::move(*document), site);
  return page->LoadLibraries(problem) ? std::move(page) : nullptr;
}

Page::Page(Document document, const PageSite& site)
    : site_(site),
      window_(std::move(document), site.fonts, [this](const ControlDescription& control) { OnPress(control); }) {}

Page::~Page() {
  if (!window_.Window()) return;
  Notify(AF_OCX_DEACTIVATE);
  Notify(AF_OCX_END);
  for (const std::string& name : properties_) RemovePropA(window_.Window(), name.c_str());
}

bool Page::LoadLibraries(std::string& problem) {
  const std::string companions = Param("KeepLoaded");
  for (const std::string_view name : Split(companions, ',')) {
    if (!companions_.emplace_back(LoadOwnLibrary(Trim(name), problem))) return false;
  }
  const std::string name = Param("InProcDLL");
  if (name.empty()) return true;
  library_ = LoadOwnLibrary(name, problem);
  notify_ = FindExport<decltype(DLAFNotifyProc)>(library_.Get(), "DLAFNotifyProc");
  if (library_ && !notify_) problem = name + " is no page component.";
  return notify_ != nullptr;
}

void Page::Show(HWND frame, int id, const RECT& area) {
  if (!window_.Open(frame, id)) return;
  // Last among its siblings, for the order of the Tab key.
  SetWindowPos(window_.Window(), HWND_BOTTOM, area.left, area.top, area.right - area.left, area.bottom - area.top, 0);
  SetProperties();
  Notify(AF_OCX_START);
  ShowWindow(window_.Window(), SW_SHOW);
  Notify(AF_OCX_ACTIVATE);
}

void Page::SetProperties() {
  SetProperty(kShellProperty, site_.shell);
  SetProperty(kOuterUnknownProperty, static_cast<IUnknown*>(site_.shell));
  SetProperty(kTitleBarProperty, site_.titleBar);
  SetProperty(kNotifyProcProperty, reinterpret_cast<void*>(notify_));
  SetProperty(kAppDataProperty, &appData_);
  defaultTarget_ = Param("DefTargetFrame");
  if (!defaultTarget_.empty()) SetProperty(kDefaultTargetProperty, defaultTarget_.c_str());
  for (const PageWindow::Control& control : window_.Controls()) {
    const std::string& name = control.spec.name;
    if (!name.empty() && name.size() <= kMaxControlName) SetProperty(kDataPropertyPrefix + name, control.window);
  }
}

void Page::SetProperty(const std::string& name, const void* value) {
  if (value && SetPropA(window_.Window(), name.c_str(), const_cast<void*>(value))) properties_.push_back(name);
}

void Page::RunStartCommand() const {
  const int command = std::atoi(Param("StartCommand").c_str());
  if (command <= 0) return;
  RedrawWindow(GetParent(window_.Window()), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Notify(command);
}

std::optional<std::string> Page::RetrieveForm() const {
  char* block = nullptr;
  if (auto* retrieve = FindExport<decltype(RetrievePostData)>(library_.Get(), "RetrievePostData")) retrieve(&block);
  const Malloced<char> body(block);
  return body ? std::optional<std::string>(body.get()) : std::nullopt;
}

void Page::Notify(int command) const {
  if (notify_ && window_.Window()) Guarded([&] { notify_(window_.Window(), WM_COMMAND, MAKEWPARAM(command, 0), 0); });
}

void Page::OnPress(const ControlDescription& control) const {
  if (control.commandId != 0) Notify(control.commandId);
  if (!control.command.empty()) site_.carryOut(control.command);
}

}  // namespace mw::halostage
