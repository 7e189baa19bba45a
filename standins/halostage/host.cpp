// The running host.
#include "standins/halostage/host.h"

#include <shellapi.h>

#include <algorithm>

#include "standins/halostage/form_post.h"
#include "standins/halostage/keyboard.h"
#include "support/bstr.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"

namespace mw::halostage {
namespace {

constexpr char kFramePage[] = "frame.htm";
constexpr char kStartPage[] = "start.htm";

// What a link may hand to another program. A page never starts a program itself.
constexpr std::string_view kViewableTypes[] = {".avi", ".mov", ".mpg", ".pdf", ".txt"};

std::string HtmlFolder() { return JoinPath(ModuleFolder(nullptr), "html"); }

bool IsPage(std::string_view target) {
  return !IsInternetAddress(target) && (EndsWithNoCase(target, ".htm") || EndsWithNoCase(target, ".html"));
}

bool IsViewable(std::string_view target) {
  return IsInternetAddress(target) ||
         std::ranges::any_of(kViewableTypes, [&](std::string_view type) { return EndsWithNoCase(target, type); });
}

}  // namespace

Host::Host(const std::string& application)
    : applicationKey_(kApplicationsKey + application),
      displayName_(ReadRegString(HKEY_LOCAL_MACHINE, applicationKey_, "DisplayName").value_or(application)),
      frame_(*this, fonts_),
      site_{this, &titleBarButtons_, fonts_, [this](const std::string& command) { CarryOut(command); }} {}

int Host::Run(const std::string& firstPage) {
  titleBar_ = LoadPage(kFramePage);
  if (!titleBar_ || !frame_.Open(displayName_, titleBar_->View().Content().object.height)) return EXIT_FAILURE;

  SetPropA(frame_.Window(), kShellProperty, static_cast<IFrameShell*>(this));
  const FrameLocatorClass locator(frame_.Window());
  const Keyboard keyboard(frame_, [this](bool ControlDescription::*flag) {
    if (page_) page_->View().PressFlagged(flag);
  });
  titleBar_->Show(frame_.Window(), kTitleBarWindowId, frame_.TitleBarArea());
  titleBarButtons_.Attach(titleBar_->View());
  ShowWindow(frame_.Window(), SW_SHOWDEFAULT);

  if (!firstPage.empty()) ChangePage(firstPage);
  if (!page_) ChangePage(kStartPage);
  HandleMessages();

  page_.reset();
  titleBar_.reset();
  RemovePropA(frame_.Window(), kShellProperty);
  return EXIT_SUCCESS;
}

void Host::HandleMessages() {
  MSG message;
  for (ServeRequests(); !closeRequested_ && GetMessageA(&message, nullptr, 0, 0) > 0; ServeRequests()) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Host::ServeRequests() {
  while (!closeRequested_ && (submitRequested_ || requestedPage_)) {
    if (std::exchange(submitRequested_, false)) {
      SubmitForm();
    } else {
      ChangePage(*std::exchange(requestedPage_, std::nullopt));
    }
  }
  frame_.RepairFocus();
}

// A request that is sent from another process arrives inside GetMessage, which would go on waiting.
void Host::Wake() const { PostMessageA(frame_.Window(), WM_NULL, 0, 0); }

HRESULT Host::Navigate(BSTR url, LONG, BSTR, LONG, LONG) {
  if (!url || !*url) return E_INVALIDARG;
  OnPageRequest(BstrText(url));
  return S_OK;
}

HRESULT Host::Command(LONG command, VARIANT_BOOL) {
  if (command == kBeginBusy || command == kEndBusy) {
    frame_.SetBusy(command == kBeginBusy);
  } else if (command == kSubmitForm) {
    submitRequested_ = true;
    Wake();
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT Host::SetStatus(BSTR text, LONG percent) {
  frame_.SetStatus(BstrText(text), percent);
  return S_OK;
}

void Host::OnCloseRequest() {
  closeRequested_ = true;
  // A page that is at work should come to an end soon.
  if (page_) page_->View().PressFlagged(&ControlDescription::isCancel);
  Wake();
}

void Host::OnPageRequest(const std::string& page) {
  requestedPage_ = page;
  Wake();
}

void Host::CarryOut(const std::string& command) {
  if (EqualNoCase(command, "Submit")) {
    Command(kSubmitForm, VARIANT_TRUE);
  } else if (IsPage(command)) {
    OnPageRequest(command);
  } else if (IsViewable(command)) {
    OpenElsewhere(ResolveLink(HtmlFolder(), command));
  }
}

std::unique_ptr<Page> Host::LoadPage(const std::string& name) {
  const std::string path = ResolveLink(HtmlFolder(), name);
  std::string problem;
  auto page = Page::Load(path, site_, problem);
  if (!page) Tell("The page " + path + " cannot be shown.\n\n" + problem, MB_ICONEXCLAMATION);
  return page;
}

void Host::ChangePage(const std::string& name) {
  auto next = LoadPage(name);
  if (!next) return;
  page_.reset();
  frame_.SetStatus("", 0);
  frame_.SetBusy(false);

  page_ = std::move(next);
  page_->Show(frame_.Window(), kPageWindowId, frame_.PageArea());
  if (const std::string tab = page_->Param("Tab"); !tab.empty()) titleBar_->View().MarkTab(tab);
  frame_.FocusPage();
  const std::string& title = page_->View().Content().title;
  SetWindowTextA(frame_.Window(), (title.empty() ? displayName_ : displayName_ + " - " + title).c_str());
  page_->RunStartCommand();
  frame_.FocusPage();  // on the list that the command may have made
}

void Host::OpenElsewhere(const std::string& target) const {
  constexpr int kHighestShellError = 32;
  if (!IsInternetAddress(target) && !IsFile(target)) return Tell(target + " was not found.", MB_ICONEXCLAMATION);
  const HINSTANCE result = ShellExecuteA(frame_.Window(), nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<int>(result) <= kHighestShellError) {
    Tell("No program could open " + target + ".", MB_ICONEXCLAMATION);
  }
}

void Host::SubmitForm() {
  const std::string setting = page_ ? page_->Param("AddressSetting") : "";
  if (setting.empty()) return;
  const std::string address = ReadRegString(HKEY_LOCAL_MACHINE, applicationKey_, setting).value_or("");
  if (address.empty()) {
    return Tell("Nothing was sent, because no address is set for this form.\n\nThe address is the value \"" + setting +
                    "\" of the registry key HKEY_LOCAL_MACHINE\\" + applicationKey_ + ".",
                MB_ICONEXCLAMATION);
  }
  const auto body = page_->RetrieveForm();
  if (!body) return;
  if (const auto problem = PostWhileWaiting(address, *body)) {
    Tell("The form was not delivered.\n\n" + *problem, MB_ICONEXCLAMATION);
  } else {
    Tell("The form was delivered.", MB_ICONINFORMATION);
  }
}

// The window goes on painting while the server takes its time.
std::optional<std::string> Host::PostWhileWaiting(const std::string& address, const std::string& body) {
  std::optional<std::string> problem = "There is not enough memory.";
  const Handle poster = StartThread([&] { problem = PostForm(address, body); });
  if (!poster) return problem;

  frame_.SetStatus("Sending...", 0);
  EnableWindow(frame_.Window(), FALSE);
  const HANDLE thread = poster.Get();
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) PumpMessages();
  EnableWindow(frame_.Window(), TRUE);
  frame_.SetStatus("", 0);
  return problem;
}

void Host::Tell(const std::string& text, UINT icon) const {
  MessageBoxA(frame_.Window(), text.c_str(), displayName_.c_str(), MB_OK | icon);
}

}  // namespace mw::halostage
