#include "integration/mwmail32/mwmail32.h"

#include <algorithm>

#include "integration/mwmail32/password.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::mail;
using namespace mw::test;

namespace {

struct MailSystem {
  MailSystem() {
    WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Clients\Mail)", "", "Test");
    WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Clients\Mail\Test)", "DLLPath", FixturePath("mail_provider.dll"));
  }

  // What the provider was asked since the last call.
  static std::string Asked() {
    const std::string record = ReadWholeFile("C:\\Work\\mail.txt").value_or("");
    RemoveFile("C:\\Work\\mail.txt");
    return record;
  }

  ~MailSystem() {
    SetEnvironmentVariableA("MAIL_UNKNOWN_NAME", nullptr);
    SetEnvironmentVariableA("MAIL_SEND_FAILS", nullptr);
  }

  static constexpr char kLogon[] = "logon office s3cret \xE4 2\nresolve 77 admin 0\n";

  std::string password = ScramblePassword("s3cret \xE4", 5);
  MailNotifyInfo settings{"MAPI", "office", password.c_str(), "admin"};
};

HMODULE WINAPI LoadOnlyFromFolder(const char* name) {
  if (TextOf(name) != "D:\\Mail\\mapi32.dll") return nullptr;
  return LoadLibraryExA(FixturePath("mail_provider.dll").c_str(), nullptr, 0);
}

}  // namespace

TEST_CASE_FIXTURE(MailSystem, "a message and a log file reach the mail system") {
  CHECK(WWSendErrMsgByMail32(&settings, "Disk C is full."));
  CHECK(Asked() == std::string(kLogon) +
                       "send 77 1:admin <SMTP:admin@example.org>|Error detected by Mendwell|Disk C is full.|\n"
                       "logoff 77\n");

  settings.password = "not scrambled";
  CHECK(WWSendErrLogByMail32(&settings, "C:\\a.log"));
  CHECK(Asked() ==
        "logon office - 2\nresolve 77 admin 0\n"
        "send 77 1:admin <SMTP:admin@example.org>|Mendwell Log File|Mendwell Error Log|C:\\a.log\n"
        "logoff 77\n");
}

TEST_CASE_FIXTURE(MailSystem, "what is not sent is not called sent") {
  // What the mail system was asked.
  std::string asked;
  SUBCASE("no recipient") { settings.recipient = nullptr; }
  SUBCASE("no mail system") { settings.mailSystem = nullptr; }
  SUBCASE("the logon fails") {
    settings.profile = "stranger";
    asked = "logon stranger s3cret \xE4 2\n";
  }
  SUBCASE("the recipient is unknown") {
    SetEnvironmentVariableA("MAIL_UNKNOWN_NAME", "admin");
    asked = std::string(kLogon) + "logoff 77\n";
  }
  SUBCASE("the message is refused") {
    SetEnvironmentVariableA("MAIL_SEND_FAILS", "1");
    asked = std::string(kLogon) + "send 77 1:admin <SMTP:admin@example.org>|Error detected by Mendwell|text|\n" +
            "logoff 77\n";
  }
  CHECK_FALSE(WWSendErrMsgByMail32(&settings, "text"));
  CHECK(Asked() == asked);
}

// The mail system is chosen when MAPI is loaded, so the next case runs this one in a process of its own.
TEST_CASE("a message without a mail client" * doctest::skip()) {
  DeleteRegTree(HKEY_LOCAL_MACHINE, R"(Software\Clients\Mail)");
  const MailNotifyInfo settings{"MAPI", "office", "", "admin"};
  CHECK_FALSE(WWSendErrMsgByMail32(&settings, "text"));
  CHECK_FALSE(WWSendErrLogByMail32(&settings, "C:\\a.log"));
}

TEST_CASE("without a mail client nothing is called sent") {
  const Outcome outcome =
      Run(QuoteIfNeeded(ModulePath(nullptr)) + R"( --no-skip "--test-case=a message without a mail client")");
  CHECK_MESSAGE(outcome.code == 0, outcome.output);
}

TEST_CASE_FIXTURE(MailSystem, "without the system's MAPI, the one in the configured folder is used") {
  const ImportPatch loading("LoadLibraryA", LoadOnlyFromFolder, GetModuleHandleA("mwmail32.dll"));
  CHECK_FALSE(WWSendErrMsgByMail32(&settings, "text"));
  WritePrivateProfileStringA("Notifications", "E-Mail Directory", "D:\\Mail", "mendwell.ini");
  CHECK(WWSendErrMsgByMail32(&settings, "text"));
}

TEST_CASE_FIXTURE(MailSystem, "the debug boxes follow each step and never show the password") {
  // The setting is read once for each load of the library.
  WritePrivateProfileStringA("Notifications", "Log E-Mail", "YES", "mendwell.ini");
  const ScratchFolder folder;
  const Module copy(LoadLibraryA(folder.Write("copy.dll", ReadTestFile(SuitePath("mwmail32.dll"))).c_str()));
  ExpectBoxes boxes;
  settings.profile = "stranger";
  CHECK_FALSE(FindExport<decltype(WWSendErrMsgByMail32)>(copy.Get(), "WWSendErrMsgByMail32")(&settings, "text"));
  CHECK(boxes.Seen().front().text == "Entered WWSendErrMsgByMail, , , 0, 0");
  CHECK(boxes.Seen().back().text == "in send_mapi_mail, logon failed, stranger, , 0, 3");
}

TEST_CASE("a password of any length up to 511 is unscrambled, and nothing else leaves the buffer") {
  for (size_t length = 1; length < 600; ++length) {
    std::string password;
    while (password.size() < length) password += static_cast<char>(1 + password.size() * 7 % 255);
    const std::string clear(TextOf(ClearPassword(ScramblePassword(password, 1 + length % 11)).Get()));
    if (clear != (length <= 511 ? password : "")) FAIL("wrong for the length ", length);
  }
  for (const char* text : {"", "()", "( )", "(~~~)", "(\1\1\1)", "(!!!"}) CHECK_FALSE(ClearPassword(text).Get());

  alignas(ClearPassword) char memory[sizeof(ClearPassword)];
  (new (memory) ClearPassword(ScramblePassword("secret", 3)))->~ClearPassword();
  CHECK(std::ranges::count(memory, '\0') == sizeof memory);
}
