#include "integration/mwwdde32/mwwdde32.h"

#include <shlobj.h>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

// The system's own server has the name PROGMAN, so this one has another and the library is led to it. It refuses
// commands that hold the word "bad".
struct Server {
  static HSZ WINAPI Rename(DWORD instance, const char* text, int codePage) {
    return DdeCreateStringHandleA(instance, TextOf(text) == "PROGMAN" ? "TESTMAN" : text, codePage);
  }

  static HDDEDATA CALLBACK Answer(UINT type, UINT, HCONV, HSZ, HSZ item, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    char text[1024] = {};
    if (type == XTYP_EXECUTE) {
      DdeGetData(data, reinterpret_cast<BYTE*>(text), sizeof text - 1, 0);
      heard.push_back(text);
      return reinterpret_cast<HDDEDATA>(heard.back().find("bad") == std::string::npos ? DDE_FACK : DDE_FNOTPROCESSED);
    }
    if (type == XTYP_REQUEST) {
      DdeQueryStringA(instance, item, text, sizeof text, CP_WINANSI);
      std::string list = std::string(text) + "\r\nsecond";
      return DdeCreateDataHandle(instance, reinterpret_cast<BYTE*>(list.data()), list.size() + 1, 0, item, CF_TEXT, 0);
    }
    return reinterpret_cast<HDDEDATA>(type == XTYP_CONNECT);
  }

  Server() {
    instance = 0;
    REQUIRE(DdeInitializeA(&instance, Answer, 0, 0) == DMLERR_NO_ERROR);
    DdeNameService(instance, DdeCreateStringHandleA(instance, "TESTMAN", CP_WINANSI), nullptr, DNS_REGISTER);
  }
  ~Server() { DdeUninitialize(instance); }

  // What the server hears during a call, and then the call's result.
  template <typename Call>
  static Lines During(Call call) {
    heard.clear();
    const BOOL result = Async(call).Result();
    heard.push_back(std::to_string(result));
    return heard;
  }

  static inline DWORD instance;
  static inline Lines heard;
  ImportPatch renaming{"DdeCreateStringHandleA", Rename, GetModuleHandleA("mwwdde32.dll")};
};

// A second is not long on a machine that runs many tests at once.
HDDEDATA WINAPI Patiently(BYTE* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type, DWORD,
                          DWORD* result) {
  return DdeClientTransaction(data, size, conversation, item, format, type, kPatience, result);
}

struct Patience {
  ImportPatch patch{"DdeClientTransaction", Patiently, GetModuleHandleA("mwwdde32.dll")};
};

struct PatientServer : Server, Patience {};

}  // namespace

TEST_CASE_FIXTURE(PatientServer, "commands arrive letter for letter") {
  CHECK(During([] {
          return pmCreateGroup("Tools", "") && pmCreateGroup("Tools", "t.grp") && pmDeleteGroup("Tools");
        }) == Lines{"[CreateGroup(Tools)]", "[CreateGroup(Tools,t.grp)]", "[DeleteGroup(Tools)]", "1"});
  CHECK(During([] { return pmAddItem("G", "a.exe /x", "A", nullptr, 0x10002, 10, -1, nullptr); }) ==
        Lines{R"([ShowGroup("G",3)])", "[AddItem(a.exe /x,A,,2,10,-1)]", R"([ShowGroup("G",1)])", "1"});
  CHECK(During([] { return pmAddItem("G", "a.exe", "A", "i.ico", 0, 1, 2, "C:\\W"); })[1] ==
        "[AddItem(a.exe,A,i.ico,0,1,2,C:\\W)]");
  CHECK(During([] { return pmDeleteItem("G", "A"); })[1] == R"([DeleteItem("A")])");
  CHECK(During([] { return pmReplaceItem("G", "A") && pmReload("G") && pmExit(5); }) ==
        Lines{R"([ShowGroup("G",1)])", R"([ReplaceItem("A")])", "[ReloadGroup(G)]", "[ExitProgman(1)]", "1"});
}

TEST_CASE_FIXTURE(PatientServer, "no argument can end its field or add a command") {
  CHECK(During([] { return pmCreateGroup("a)][DeleteGroup(b", "\"c,d\""); }) ==
        Lines{R"x([CreateGroup("a)][DeleteGroup(b","c,d")])x", "1"});
  for (const std::string& name :
       {std::string(R"x(a",1)][ExitProgman("1)x"), std::string("a\"b"), std::string(600, 'x')}) {
    const char* text = name.c_str();
    CHECK(During([&] {
            return pmDeleteGroup(text) || pmShowGroup(text, 1) || pmDeleteItem("G", text) ||
                   pmAddItem("G", "a.exe", text, nullptr, 0, 0, 0, nullptr);
          }) == Lines{"0"});
  }
}

TEST_CASE_FIXTURE(PatientServer, "an item command is not sent when its group cannot be shown") {
  CHECK(During([] { return pmDeleteItem("bad", "A") || pmReplaceItem("bad", "A"); }) ==
        Lines{R"([ShowGroup("bad",3)])", R"([ShowGroup("bad",1)])", "0"});
  CHECK(During([] { return pmDeleteItem("G", "bad"); }).back() == "0");
}

TEST_CASE_FIXTURE(PatientServer, "a list is cut to its buffer and ends in a NUL") {
  char group[] = "tools", list[10];
  CHECK(During([&] { return pmEnumItems(group, list, sizeof list); }) == Lines{"1"});
  CHECK(FieldText(list) == "TOOLS\r\nse");
  CHECK(FieldText(group) == "TOOLS");
}

TEST_CASE_FIXTURE(Patience, "the system's own Program Manager makes and removes a group and an item") {
  char programs[MAX_PATH], groups[1024];
  REQUIRE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, TRUE));
  const std::string item = JoinPath(programs, "Tools (new)\\Editor, plain.lnk");

  REQUIRE(WaitUntil([] { return pmCreateGroup("Tools (new)", nullptr); }));
  CHECK(pmAddItem("Tools (new)", "notepad.exe", "Editor, plain", "notepad.exe", 0, 0, 0, nullptr));
  CHECK(IsFile(item));
  CHECK(pmEnumGroups(groups, sizeof groups));
  CHECK(FieldText(groups).find("Tools (new)") != std::string::npos);
  CHECK(pmDeleteItem("Tools (new)", "Editor, plain"));
  CHECK_FALSE(IsFile(item));
}

TEST_CASE_FIXTURE(Patience, "the system's own Program Manager takes an item without an icon, and answers afterwards") {
  char programs[MAX_PATH], groups[1024];
  REQUIRE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, TRUE));
  REQUIRE(WaitUntil([] { return pmCreateGroup("Plain", nullptr); }));
  CHECK(pmAddItem("Plain", "notepad.exe", "Editor", nullptr, 0, 0, 0, nullptr));
  CHECK(pmAddItem("Plain", "notepad.exe", "Blank", " ", 0, 0, 0, nullptr));
  CHECK(IsFile(JoinPath(programs, "Plain\\Editor.lnk")));
  CHECK(IsFile(JoinPath(programs, "Plain\\Blank.lnk")));
  CHECK(pmEnumGroups(groups, sizeof groups));
  CHECK(pmDeleteGroup("Plain"));
}

namespace {

// A server whose thread hangs over a command, as one does that has crashed without going away.
struct HangingServer {
  static HDDEDATA CALLBACK Answer(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    if (type == XTYP_EXECUTE) WaitForSingleObject(release.Get(), INFINITE);
    return reinterpret_cast<HDDEDATA>(type == XTYP_CONNECT);
  }

  static int Serve(DWORD* threadId) {
    *threadId = GetCurrentThreadId();
    DWORD instance = 0;
    REQUIRE(DdeInitializeA(&instance, Answer, 0, 0) == DMLERR_NO_ERROR);
    DdeNameService(instance, DdeCreateStringHandleA(instance, "TESTMAN", CP_WINANSI), nullptr, DNS_REGISTER);
    SetEvent(ready.Get());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    DdeUninitialize(instance);
    return 0;
  }

  ~HangingServer() {
    SetEvent(release.Get());
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
  }

  static inline Handle release{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  static inline Handle ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  DWORD threadId = 0;
  ImportPatch renaming{"DdeCreateStringHandleA", Server::Rename, GetModuleHandleA("mwwdde32.dll")};
  Async<std::function<int()>> thread{[this] { return Serve(&threadId); }};
};

}  // namespace

TEST_CASE_FIXTURE(HangingServer, "a server that hangs does not hang its caller") {
  REQUIRE(WaitForSingleObject(ready.Get(), kPatience) == WAIT_OBJECT_0);
  // The first waits out its command, and the second finds nobody who answers.
  CHECK_FALSE(Async([] { return pmShowGroup("G", 1); }).Result());
  CHECK_FALSE(Async([] { return pmShowGroup("G", 1); }).Result());
}

namespace {

struct PendingCall {
  std::function<BOOL()> call;
  std::optional<BOOL> result;
};

DWORD WINAPI CallPending(void* parameter) {
  auto* pending = static_cast<PendingCall*>(parameter);
  pending->result = pending->call();
  return 0;
}

// The result of `call`, or nothing when it has not come within `milliseconds`; the call is then left to itself.
std::optional<BOOL> Within(DWORD milliseconds, std::function<BOOL()> call) {
  auto* pending = new PendingCall{std::move(call), std::nullopt};  // lost with the call when that hangs
  DWORD id = 0;
  const Handle thread(CreateThread(nullptr, 0, CallPending, pending, 0, &id));
  REQUIRE(thread);
  if (WaitForSingleObject(thread.Get(), milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  const auto result = pending->result;
  delete pending;
  return result;
}

constexpr DWORD kSeconds = 15'000;  // more than the shell ever takes, and far less than for ever

bool ShellAnswers() {
  return Within(kSeconds, [] {
           char groups[4096];
           return pmEnumGroups(groups, sizeof groups);
         }) == TRUE;
}

BOOL CALLBACK AskWindow(HWND window, LPARAM) {
  SendMessageA(window, WM_NULL, 0, 0);
  return TRUE;
}

// Windows asks every top-level window for a server with SendMessage, which waits for as long as a window hangs;
// Wine's gives up on such a window after a moment, so here each is asked first as Windows would ask it.
HCONV WINAPI AskingEveryWindow(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context) {
  EnumWindows(AskWindow, 0);
  return DdeConnect(instance, service, topic, context);
}

}  // namespace

// These need the debugger on, as on a real PC, where a shell that faults waits on its fault box: shell_test.py.
TEST_CASE("the shell's own server is given no field of blanks alone, and answers after each call" * doctest::skip()) {
  char programs[MAX_PATH];
  REQUIRE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, TRUE));
  REQUIRE(WaitUntil([] { return pmCreateGroup("Blanks", nullptr); }));
  constexpr int kEither = -1;
  struct Case {
    const char* field;
    std::function<BOOL()> call;
    int result;
  };
  const Case cases[] = {
      {"group to create", [] { return pmCreateGroup(" ", nullptr); }, FALSE},
      {"group file", [] { return pmCreateGroup("Blanks", "  "); }, TRUE},
      {"group of an item", [] { return pmAddItem("\t", "notepad.exe", "A", nullptr, 0, 0, 0, nullptr); }, FALSE},
      {"command line", [] { return pmAddItem("Blanks", " ", "A", nullptr, 0, 0, 0, nullptr); }, FALSE},
      {"item name", [] { return pmAddItem("Blanks", "notepad.exe", " ", nullptr, 0, 0, 0, nullptr); }, kEither},
      {"icon", [] { return pmAddItem("Blanks", "notepad.exe", "Icon", " ", 0, 0, 0, nullptr); }, TRUE},
      {"working folder", [] { return pmAddItem("Blanks", "notepad.exe", "Work", nullptr, 0, 0, 0, " "); }, TRUE},
      {"all of them padded",
       [] { return pmAddItem(" Blanks ", " notepad.exe ", " Padded ", " notepad.exe ", 0, 0, 0, " C:\\ "); }, TRUE},
      {"item to delete", [] { return pmDeleteItem("Blanks", " "); }, FALSE},
      {"group of an item to delete", [] { return pmDeleteItem(" ", "Icon"); }, FALSE},
      {"item to replace", [] { return pmReplaceItem("Blanks", " "); }, kEither},
      {"group to show", [] { return pmShowGroup(" ", 1); }, FALSE},
      {"group to reload", [] { return pmReload(" "); }, kEither},
      {"group to list",
       [] {
         char group[] = "  ", items[1024];
         return pmEnumItems(group, items, sizeof items);
       },
       FALSE},
      {"group to delete", [] { return pmDeleteGroup(" "); }, FALSE},
  };
  for (const Case& c : cases) {
    const std::string field = c.field;
    CAPTURE(field);
    const auto result = Within(kSeconds, c.call);
    CHECK(result.has_value());
    if (c.result != kEither) CHECK(result == c.result);
    REQUIRE(ShellAnswers());
  }
  CHECK(IsFile(JoinPath(programs, "Blanks\\Padded.lnk")));
  CHECK(IsFile(JoinPath(programs, "Blanks\\Work.lnk")));
  CHECK(pmDeleteGroup("Blanks"));
}

TEST_CASE("a shell that hangs holds neither the call that finds it so nor a later one for long" * doctest::skip()) {
  REQUIRE(WaitUntil(ShellAnswers));
  // The shell's own server faults over a field of blanks alone, and its window hangs with it.
  Within(kSeconds, [] {
    DWORD instance = 0;
    DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0);
    const HSZ name = DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI);
    const HCONV conversation = DdeConnect(instance, name, name, nullptr);
    char command[] = "[CreateGroup( )]";
    return DdeClientTransaction(reinterpret_cast<BYTE*>(command), sizeof command, conversation, nullptr, 0,
                                XTYP_EXECUTE, 5000, nullptr) != nullptr;
  });
  const ImportPatch asking{"DdeConnect", AskingEveryWindow, GetModuleHandleA("mwwdde32.dll")};
  const std::function<BOOL()> calls[] = {
      [] { return pmCreateGroup("Tools", nullptr); },
      [] { return pmAddItem("Tools", "notepad.exe", "Editor", nullptr, 0, 0, 0, nullptr); },
      [] { return pmDeleteItem("Tools", "Editor"); },
      [] { return pmReplaceItem("Tools", "Editor"); },
      [] { return pmShowGroup("Tools", 1); },
      [] { return pmReload("Tools"); },
      [] {
        char group[] = "Tools", items[1024];
        return pmEnumItems(group, items, sizeof items);
      },
      [] { return pmDeleteGroup("Tools"); },
      [] { return pmExit(FALSE); },
  };
  for (int round = 1; round <= 2; ++round) {
    for (size_t i = 0; i < std::size(calls); ++i) {
      CAPTURE(round);
      CAPTURE(i);
      REQUIRE(Within(2 * kSeconds, calls[i]) == FALSE);
    }
  }
  CHECK_FALSE(ShellAnswers());
}
