// The login page: the form that it builds, and where the host lets that go.
#include "pages/shared/form.h"
#include "pages/shared/page.h"
#include "pages/testing/form_server.h"
#include "pages/testing/host_driver.h"
#include "support/registry.h"
#include "support/suite.h"

using namespace mw;
using namespace mw::test;

namespace {

std::string Form() {
  char* block = nullptr;
  RetrievePostData(&block);
  REQUIRE(block);
  return Malloced<char>(block).get();
}

void SetProfile(const char* name, const std::string& text) {
  WriteRegString(HKEY_CURRENT_USER, kUserProfileKey, name, text);
}

void SetScrambledPassword(int statedLength, std::string password, int shift = 77) {
  for (char& character : password) character += shift;
  SetProfile("Encrypted", "1");
  RegKey::Create(HKEY_CURRENT_USER, kUserProfileKey)
      ->SetValue("Password", REG_BINARY, static_cast<char>(statedLength) + password);
}

}  // namespace

TEST_CASE("the form carries the profile's plain values whole") {
  CHECK(Form() == "UserID=&Password=");
  const ScratchKey profile(HKEY_CURRENT_USER, kUserProfileKey);
  SetProfile("UserName", std::string(79, 'u'));
  SetProfile("Encrypted", "0");
  SetProfile("Password", std::string(79, 'p'));
  CHECK(Form() == "UserID=" + std::string(79, 'u') + "&Password=" + std::string(79, 'p'));
}

TEST_CASE("a scrambled password is restored, and its length byte cannot reach past what was read") {
  const ScratchKey profile(HKEY_CURRENT_USER, kUserProfileKey);
  SetScrambledPassword(3, "secret");
  CHECK(Form() == "UserID=&Password=sec");
  SetScrambledPassword(255, "secret");
  CHECK(Form() == "UserID=&Password=secret");
  SetScrambledPassword(255, std::string(255, 'x'));
  CHECK(Form() == "UserID=&Password=" + std::string(99, 'x'));

  const ScratchKey product(HKEY_LOCAL_MACHINE, kProductVersionKey);
  WriteRegDword(HKEY_LOCAL_MACHINE, kProductVersionKey, "PasswordShift", 5);
  SetScrambledPassword(6, "secret", 5);
  CHECK(Form() == "UserID=&Password=secret");
}

TEST_CASE("the cursor changes with the form and comes back when the page is hidden") {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  DLAFNotifyProc(nullptr, WM_COMMAND, MAKEWPARAM(AF_OCX_DEACTIVATE, 0), 0);
  SetCursor(arrow);
  RetrievePostData(nullptr);
  RetrievePostData(nullptr);
  CHECK((GetCursor() != nullptr && GetCursor() != arrow));
  DLAFNotifyProc(nullptr, WM_COMMAND, MAKEWPARAM(AF_OCX_DEACTIVATE, 0), 0);
  CHECK(GetCursor() == arrow);
}

TEST_CASE("a login goes to the loopback address, and to no other without https") {
  const FormServer server;
  const ScratchKey profile(HKEY_CURRENT_USER, kUserProfileKey);
  SetProfile("UserName", "ann&Admin=1");
  SetProfile("Password", "100% a+b\t!");
  HostDriver host("login.htm");
  host.Screenshot("login");
  ExpectBoxes boxes;

  SetFormAddress("LoginAddress", server.Address());
  host.Press("Log in");
  CHECK(boxes.Next().text == "The form was delivered.");
  CHECK(server.Take().value().fields ==
        std::map<std::string, std::string>{{"UserID", "ann&Admin=1"}, {"Password", "100% a+b\t!"}});

  for (const char* other : {"192.0.2.1", "127.0.0.1.example.com", "127.0.0.1@example.com"}) {
    SetFormAddress("LoginAddress", server.Address(200, other));
    host.Press("Log in");
    CHECK(boxes.Next().text.find("only over a secure connection") != std::string::npos);
  }
  CHECK_FALSE(server.Take());
}
