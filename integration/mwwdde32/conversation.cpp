#include "integration/mwwdde32/conversation.h"

#include <atomic>
#include <memory>

#include "support/handle.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::progman {
namespace {

constexpr DWORD kExecuteTimeout = 1000;
constexpr DWORD kRequestTimeout = 5000;

HDDEDATA CALLBACK IgnoreTransaction(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

Conversation::Conversation() {
  if (DdeInitializeA(&instance_, IgnoreTransaction, APPCMD_CLIENTONLY | CBF_FAIL_ALLSVRXACTIONS, 0) !=
      DMLERR_NO_ERROR) {
    instance_ = 0;
    return;
  }
  const HSZ name = DdeCreateStringHandleA(instance_, "PROGMAN", CP_WINANSI);
  conversation_ = DdeConnect(instance_, name, name, nullptr);
  DdeFreeStringHandle(instance_, name);
}

Conversation::~Conversation() {
  if (conversation_) DdeDisconnect(conversation_);
  if (instance_) DdeUninitialize(instance_);
}

bool Conversation::Execute(std::string command) const {
  return conversation_ && DdeClientTransaction(reinterpret_cast<BYTE*>(command.data()), command.size() + 1,
                                               conversation_, nullptr, 0, XTYP_EXECUTE, kExecuteTimeout, nullptr);
}

std::optional<std::string> Conversation::Request(const char* item) const {
  const HSZ name = conversation_ ? DdeCreateStringHandleA(instance_, item, CP_WINANSI) : nullptr;
  if (!name) return std::nullopt;
  const ScopeExit freeName([&] { DdeFreeStringHandle(instance_, name); });
  const HDDEDATA data =
      DdeClientTransaction(nullptr, 0, conversation_, name, CF_TEXT, XTYP_REQUEST, kRequestTimeout, nullptr);
  if (!data) return std::nullopt;
  const ScopeExit freeData([&] { DdeFreeDataHandle(data); });

  std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
  DdeGetData(data, reinterpret_cast<BYTE*>(text.data()), text.size(), 0);
  return std::string(FieldText(text.data(), text.size()));
}

namespace {

// A server that answers takes milliseconds, and the transactions themselves give up after their time-outs.
constexpr DWORD kLongestConversation = 10'000;

struct Talk {
  std::function<std::optional<std::string>(const Conversation&)> body;
  std::optional<std::string> answer;  // read only once the thread has ended
  std::atomic<bool> abandoned = false;
};

CriticalSection& StuckLock() {
  static CriticalSection section;
  return section;
}
Handle stuckThread;  // the conversation that did not end in time, under StuckLock

HMODULE ThisLibrary() {
  MEMORY_BASIC_INFORMATION memory;
  if (VirtualQuery(reinterpret_cast<const void*>(&ThisLibrary), &memory, sizeof memory) == 0) return nullptr;
  return static_cast<HMODULE>(memory.AllocationBase);
}

// The caller's own windows are among those that a client asks for a server, so what is sent to them is answered
// meanwhile.
bool AwaitAnswering(HANDLE thread, DWORD limit) {
  const DWORD start = GetTickCount();
  for (DWORD spent = 0; spent < limit; spent = GetTickCount() - start) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, limit - spent, QS_SENDMESSAGE);
    if (woken == WAIT_OBJECT_0) return true;
    if (woken != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
  return false;
}

bool EarlierIsStuck() {
  const Lock lock(StuckLock());
  if (!stuckThread) return false;
  if (WaitForSingleObject(stuckThread.Get(), 0) == WAIT_TIMEOUT) return true;
  stuckThread.Reset();
  return false;
}

}  // namespace

std::optional<std::string> WithinSeconds(std::function<std::optional<std::string>(const Conversation&)> talk) {
  if (EarlierIsStuck()) return std::nullopt;
  const auto shared = std::make_shared<Talk>();
  shared->body = std::move(talk);
  Handle thread = StartThread([shared] {
    shared->answer = Guarded(std::optional<std::string>(), [&]() -> std::optional<std::string> {
      const Conversation conversation;
      // A call that its caller has given up for failed must not be carried out after all, once a slow server answers.
      if (shared->abandoned) return std::nullopt;
      return shared->body(conversation);
    });
  });
  if (!thread) return std::nullopt;
  if (AwaitAnswering(thread.Get(), kLongestConversation)) return shared->answer;
  shared->abandoned = true;
  // The thread runs on in this library, which therefore stays loaded for as long as the process lives.
  LoadLibraryA(ModulePath(ThisLibrary()).c_str());
  const Lock lock(StuckLock());
  stuckThread = std::move(thread);
  return std::nullopt;
}

}  // namespace mw::progman
