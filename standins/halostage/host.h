// The running host: its frame, the page that it shows, and the shell through which pages ask for things.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "standins/halostage/com_objects.h"
#include "standins/halostage/frame_window.h"
#include "standins/halostage/page.h"
#include "standins/halostage/title_bar_buttons.h"

namespace mw::halostage {

// Requests to change the page, to post its form or to close are only noted. Run carries them out, and no message loop
// inside a page does, so none of the page's calls can be on the stack then.
class Host : public HostObject<IFrameShell>, public FrameEvents {
 public:
  explicit Host(const std::string& application);

  // Shows the page, or the start page when it is empty, until the user closes the window. Returns the exit code.
  int Run(const std::string& firstPage);

  HRESULT WINAPI Navigate(BSTR url, LONG, BSTR targetFrame, LONG, LONG) override;
  HRESULT WINAPI Command(LONG command, VARIANT_BOOL execute) override;
  HRESULT WINAPI SetStatus(BSTR text, LONG percent) override;

 private:
  void OnCloseRequest() override;
  void OnPageRequest(const std::string& page) override;
  void CarryOut(const std::string& command);
  void Wake() const;

  void HandleMessages();
  void ServeRequests();
  std::unique_ptr<Page> LoadPage(const std::string& name);
  void ChangePage(const std::string& name);
  void OpenElsewhere(const std::string& target) const;
  void SubmitForm();
  std::optional<std::string> PostWhileWaiting(const std::string& address, const std::string& body);
  void Tell(const std::string& text, UINT icon) const;

  std::string applicationKey_;
  std::string displayName_;
  Fonts fonts_;
  FrameWindow frame_;
  TitleBarButtons titleBarButtons_;
  PageSite site_;
  std::unique_ptr<Page> titleBar_;
  std::unique_ptr<Page> page_;

  std::optional<std::string> requestedPage_;
  bool submitRequested_ = false;
  bool closeRequested_ = false;
};

}  // namespace mw::halostage
