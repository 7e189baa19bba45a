// The page on which the user writes a problem report.
#include "pages/reportmail/report_page.h"

#include "interfaces/mwutil32.h"
#include "pages/reportmail/attachments.h"
#include "pages/reportmail/resource.h"
#include "pages/shared/form.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/process.h"
#include "support/suite.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestLine = 79;
constexpr size_t kLongestBody = 24'999;
constexpr size_t kUserNameSize = 32;
constexpr size_t kEmailSize = 255;
constexpr size_t kProductNameSize = 128;
constexpr size_t kProductVersionSize = 25;

constexpr char kEscalationBox[] = "AdvSession";
constexpr char kSystemInfoBox[] = "SysInfo";
constexpr char kSystemFilesBox[] = "SysFiles";
constexpr char kTicketBox[] = "SubmitTT";

// The user can type no more than will be sent.
void OpenField(EmbeddedDialog& field, UINT templateId, HWND frame, size_t longest, const std::string& text = "") {
  if (!field.Open(templateId, frame)) return;
  SendMessageA(field.Control(), EM_LIMITTEXT, longest, 0);
  SetWindowTextA(field.Control(), text.substr(0, longest).c_str());
}

std::string TextOfField(const EmbeddedDialog& field, size_t longest) {
  return field.Control() ? WindowText(field.Control()).substr(0, longest) : "";
}

std::string ProductValue(const char* name, size_t size) {
  return ReadFormValue(HKEY_LOCAL_MACHINE, kProductVersionKey, name, size);
}

std::string UserValue(const char* name, size_t size) {
  return ReadFormValue(HKEY_CURRENT_USER, kUserProfileKey, name, size);
}

}  // namespace

void ReportPage::Activate(HWND page) {
  ResetHostStatus();
  page_ = page;
  component_ = EscalatedComponent();

  auto* lent = static_cast<halostage::PageAppData*>(GetPropA(page, halostage::kAppDataProperty));
  halostage::PageAppData& frames = lent ? *lent : ownFrames_;
  frames.toFrame = FindDataWindow(page, "To");
  frames.fromFrame = FindDataWindow(page, "From");
  frames.bodyFrame = FindDataWindow(page, "Body");
  frames.subjectFrame = FindDataWindow(page, "Subject");
  OpenFields(frames);

  for (const char* name : {kEscalationBox, kSystemInfoBox, kSystemFilesBox, kTicketBox}) {
    if (const HWND box = FindDataWindow(page, name)) SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  }
}

void ReportPage::OpenFields(const halostage::PageAppData& frames) {
  OpenField(to_, IDD_TO, frames.toFrame, kLongestLine);
  OpenField(from_, IDD_FROM, frames.fromFrame, kLongestLine, UserValue("Email", kEmailSize));
  // A check-up that found nothing names no component.
  const std::string subject = component_.empty() ? LoadText(IDS_SUBJECT) : LoadText(IDS_SUBJECT) + "'s " + component_;
  OpenField(subject_, IDD_SUBJECT, frames.subjectFrame, kLongestLine, subject);
  OpenField(body_, IDD_BODY, frames.bodyFrame, kLongestBody);
}

void ReportPage::Deactivate() {
  for (EmbeddedDialog* field : {&to_, &from_, &subject_, &body_}) field->Close();
  page_ = nullptr;
}

bool ReportPage::IsTicked(const char* checkBox) const {
  const HWND box = FindDataWindow(page_, checkBox);
  return box && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::optional<std::string> ReportPage::BuildForm() const {
  const std::string recipient = TextOfField(to_, kLongestLine);
  if (recipient.empty()) {
    MessageBoxA(nullptr, LoadText(IDS_NO_RECIPIENT).c_str(), LoadText(IDS_ERROR_CAPTION).c_str(),
                MB_ICONEXCLAMATION | MB_TASKMODAL);
    return std::nullopt;
  }

  const SystemDescription system = IsTicked(kSystemInfoBox) ? DescribeSystem() : SystemDescription();
  std::string body = TextOfField(body_, kLongestBody);
  if (IsTicked(kEscalationBox)) body += EscalationText();
  body += system.block;
  if (IsTicked(kSystemFilesBox)) body += SystemFilesText();

  return Join(
      {"Recipient=" + ProtectFormValue(recipient), "Sender=" + ProtectFormValue(TextOfField(from_, kLongestLine)),
       "Subject=" + EncodeFormText(TextOfField(subject_, kLongestLine)), "Body=" + EncodeFormText(body),
       "ProductName=" + EncodeFormText(ProductValue("AppName", kProductNameSize)),
       "ProductVersion=" + EncodeFormText(ProductValue("", kProductVersionSize)),
       "TT_Category=" + ProtectFormValue(component_), "CPU=" + system.cpu, "BIOS=" + EncodeFormText(system.bios),
       "RAM=" + system.ram, "FreeDisk=" + system.freeDisk, "OS_Name=" + EncodeFormText(system.operatingSystem),
       "UserID=" + EncodeFormText(UserValue("UserName", kUserNameSize)),
       IsTicked(kTicketBox) ? "SubmitTT=TRUE" : "SubmitTT="},
      "&");
}

void ShowTicketHelp() {
  char folder[MAX_PATH] = "";
  GetProductDirectory(folder, sizeof folder);
  StartProgram("hh.exe", QuoteIfNeeded(JoinPath(folder, "tickethelp.chm")),
               {.flags = CREATE_NEW_PROCESS_GROUP | CREATE_NEW_CONSOLE | CREATE_DEFAULT_ERROR_MODE});
}

}  // namespace mw
