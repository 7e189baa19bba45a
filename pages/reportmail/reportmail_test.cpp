// The mail page: in the host, down to what a server decodes, and alone, for what the host cannot set up.
#include "integration/persist/persist.h"
#include "pages/shared/form.h"
#include "pages/shared/page.h"
#include "pages/testing/form_server.h"
#include "pages/testing/host_driver.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

using namespace mw;
using namespace mw::test;

namespace {

bool Holds(const std::string& text, std::string_view part) { return text.find(part) != text.npos; }

// What the system says it is, in its own registry: "Windows NT 4.0", "Windows 98".
std::string SystemName() {
  if (IsWindowsNT()) {
    return "Windows NT " +
           ReadRegString(HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows NT\CurrentVersion)", "CurrentVersion")
               .value_or("?");
  }
  const std::string product =
      ReadRegString(HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows\CurrentVersion)", "ProductName").value_or("?");
  return product.substr(std::min(product.find("Windows"), product.size()));
}

PostedForm Send(const HostDriver& host, const FormServer& server) {
  ExpectBoxes boxes;
  host.Press("Send");
  CHECK(boxes.Next().text == "The form was delivered.");
  return server.Take().value();
}

// A page window of the test's own, which has only some of the controls.
struct BarePage {
  BarePage() {
    SetPropA(window, "DLAFOCXData:To", to.Get());
    SetPropA(window, "DLAFOCXData:AdvSession", Child("Button", BS_AUTOCHECKBOX));
    SetPropA(window, "DLAFOCXData:Subject", Child("Static"));
  }
  ~BarePage() { DestroyWindow(window); }

  HWND Child(const char* className, DWORD style = 0) const {
    return CreateWindowA(className, "", WS_CHILD | style, 0, 0, 100, 20, window, nullptr, nullptr, nullptr);
  }
  void Notify(int command) const { CHECK(DLAFNotifyProc(window, WM_COMMAND, MAKEWPARAM(command, 0), 0) == 0); }

  HWND window = CreateWindowA("Static", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  Window to{Child("Static")};
};

std::string startedCommand;

BOOL WINAPI NoteStart(const char*, char* command, void*, void*, BOOL, DWORD, void*, const char*, void*, void*) {
  startedCommand = command;
  return FALSE;
}

}  // namespace

TEST_CASE("a report reaches the server as it was typed, with just the extras that are ticked") {
  const FormServer server;
  const ScratchKey profile(HKEY_CURRENT_USER, kUserProfileKey);
  const ScratchKey bios(HKEY_LOCAL_MACHINE, "Enum\\Root\\*PNP0C01\\0000");
  WriteRegString(HKEY_CURRENT_USER, kUserProfileKey, "Email", "ann+pc@example.com");
  WriteRegString(HKEY_CURRENT_USER, kUserProfileKey, "UserName", "Ann Lee");
  WriteRegString(HKEY_LOCAL_MACHINE, bios.Path(), "BIOSName", "Tolvane");
  WriteTestFile("C:\\CONFIG.SYS", std::string_view("FILES=40\r\n\0hidden", 17));
  HostDriver host;
  SetFormAddress("ReportAddress", server.Address());
  host.Follow("Ask for support", "Support");
  CHECK(host.Edit("From").Text() == "ann+pc@example.com");
  {
    ExpectBoxes boxes;
    host.Press("Send");
    CHECK(boxes.Next().text ==
          "You forgot to fill in the \"TO:\" field, or destination address.\r\n Please add the appropriate "
          "manufacturer address to this field and try again.");
    CHECK_FALSE(server.Take());
  }

  const std::string recipient = "R&D <help@example.com>&SubmitTT=100%";
  const std::string typed = "a b\r\nIt's 5 = 2+3 & caf\xE9.";
  host.Edit("To").SetText(recipient);
  host.Edit("Subject").SetText("50% @ home");
  host.Edit("Body").SetText(typed);
  host.Screenshot("report");
  PostedForm full = Send(host, server);
  CHECK(full.fields.size() == 14);
  CHECK(full.fields["Recipient"] == recipient);
  CHECK(full.fields["Sender"] == "ann+pc@example.com");
  CHECK(full.fields["Subject"] == "50% @ home");
  CHECK(full.fields["OS_Name"] == SystemName());
  CHECK(full.fields["SubmitTT"] == "TRUE");
  CHECK(std::stoi(full.fields["FreeDisk"]) > 0);
  CHECK(full.fields["Body"].starts_with(typed + "\r\n\r\n**SYSTEM INFORMATION**\r\nCPU =  " + full.fields["CPU"] +
                                        "\r\nBIOS = Tolvane version: Unknown\r\nRAM =  " + full.fields["RAM"]));
  CHECK(Holds(full.fields["Body"], "** SYSTEM FILE:   CONFIG.SYS **\r\nFILES=40\r\n\r\n\r\n** SYSTEM FILE:   win.ini"));

  DeleteRegTree(HKEY_LOCAL_MACHINE, bios.Path());
  PostedForm withoutBios = Send(host, server);
  CHECK(Holds(withoutBios.body, "&CPU=" + full.fields["CPU"] + "&BIOS=&RAM=&FreeDisk="));
  CHECK_FALSE(Holds(withoutBios.fields["Body"], "SYSTEM INFORMATION"));

  REQUIRE(WaitUntil([&] { return host.Frame().IsEnabled(); }));
  for (const char* box : {"AdvSession", "SysInfo", "SysFiles", "SubmitTT"}) host.Placeholder(box).Click();
  CHECK(Send(host, server).body ==
        "Recipient=R%26D+<help@example.com>%26SubmitTT%3d100%25&Sender=ann%2bpc@example.com&Subject=50%25+%40+home"
        "&Body=a+b%0d%0aIt's+5+%3d+2%2b3+%26+caf%e9%2e&ProductName=Mendwell&ProductVersion=1%2e0%2e0%2e0"
        "&TT_Category=&CPU=&BIOS=&RAM=&FreeDisk=&OS_Name=&UserID=Ann+Lee&SubmitTT=");
}

TEST_CASE("the keyboard goes through the fields, and Enter and Esc leave the message alone") {
  HostDriver host("report.htm");
  for (const char* field : {"To", "From", "Subject", "Body"}) {
    CHECK_MESSAGE(WaitUntil([&] { return host.Focus().Get() == host.Edit(field).Get(); }), field);
    if (field != std::string("Body")) host.Key(VK_TAB);
  }
  for (const BYTE key : std::initializer_list<BYTE>{'A', VK_RETURN, VK_ESCAPE, 'S', VK_TAB}) host.Key(key);
  CHECK(WaitUntil([&] { return host.Focus().Get() == host.Placeholder("AdvSession").Get(); }));
  CHECK(host.Edit("Body").Text() == "a\r\ns");
  host.Key('F', VK_MENU);
  CHECK(WaitUntil([&] { return host.Focus().Get() == host.Edit("From").Get(); }));
}

TEST_CASE_FIXTURE(BarePage, "the escalated components give the subject, the category and a part of the body") {
  REQUIRE(AddEscalationInfo({.firstName = "Disk", .secondName = "OTHER"}));
  REQUIRE(AddEscalationInfo({.firstName = "Fax&Modem", .secondName = "CHECKUP"}));
  Notify(AF_OCX_ACTIVATE);
  to.Control(1000).SetText("x");
  char* block = nullptr;
  RetrievePostData(&block);
  const Malloced<char> form(block);
  REQUIRE(form);
  CHECK(Holds(form.get(), "&Subject=I'm+having+problems+with+my+computer's+Fax%26Modem&"));
  CHECK(
      Holds(form.get(), "&Body=%22%0d%0a%0d%0a%2a%2aPROBLEMS+WITH+COMPONENT%0d%0a%2a%2aDisk%0d%0aFax%26Modem%0d%0a&"));
  CHECK(Holds(form.get(), "&TT_Category=Fax%26Modem&"));
  Notify(AF_OCX_DEACTIVATE);
  CHECK(to.Controls().empty());
}

TEST_CASE_FIXTURE(BarePage, "help starts the viewer on the product's help file") {
  const ImportPatch patch("CreateProcessA", NoteStart);
  Notify(101);
  CHECK(startedCommand == "hh.exe C:\\Mendwell\\tickethelp.chm");
}
