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
