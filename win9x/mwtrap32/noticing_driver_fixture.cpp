// A driver without a call gate. It sends each listener a notice of no interest and one of a crash, and appends what it
// is told to C:\Work\driver.txt.
#include "interfaces/dlkernel.h"
#include "support/file.h"
#include "support/text.h"

namespace {

KernelNotice notices[] = {{kCrashNotice + 1, {}}, {kCrashNotice, {11, 22, EXCEPTION_INT_DIVIDE_BY_ZERO}}};

void Note(const std::string& line) {
  mw::SaveFile("C:\\Work\\driver.txt", mw::ReadWholeFile("C:\\Work\\driver.txt").value_or("") + line + "\n");
}

}  // namespace

extern "C" BOOL WINAPI Control(HANDLE, DWORD code, void* input, DWORD, void* output, DWORD, DWORD*, OVERLAPPED*) {
  if (code == DLKERNEL_IOCTL_LISTEN) {
    Note("listen");
    for (KernelNotice& notice : notices) {
      QueueUserAPC(static_cast<ListenRequest*>(input)->notify, GetCurrentThread(),
                   reinterpret_cast<ULONG_PTR>(&notice));
    }
    *static_cast<DWORD*>(output) = 0;
  }
  if (code == DLKERNEL_IOCTL_REPLY) {
    const auto& reply = *static_cast<NoticeReply*>(input);
    Note(mw::Format("reply %lu %lu %lu", reply.crash->process, reply.answer, reply.stackMarker));
  }
  if (code == DLKERNEL_IOCTL_UNLISTEN) Note("unlisten");
  return TRUE;
}
