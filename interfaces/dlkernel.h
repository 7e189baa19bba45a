// DLKERNEL, the crash interceptor's driver. It lies beside the program that loads the interceptor.
#pragma once

#include <windows.h>

inline constexpr char kKernelDriver[] = "DLKERNEL.VXD";

enum KernelControl : DWORD {
  DLKERNEL_IOCTL_GETGATE = 0x2002,  // out: CallGate
  DLKERNEL_IOCTL_PREPARE = 0x2003,  // in: CodeRange; out: a word
  DLKERNEL_IOCTL_UNLOCK = 0x3000,   // in: UnlockRequest; out: nonzero when a thread was moved
  DLKERNEL_IOCTL_LISTEN = 0x4000,   // in: ListenRequest; out: 0 when the calling thread will get notices
  DLKERNEL_IOCTL_UNLISTEN = 0x4001,
  DLKERNEL_IOCTL_REPLY = 0x4002,  // in: NoticeReply
};

using LandingLoop = void WINAPI();

// A far call through it copies ECX bytes from ESI to EDI, also into protected code, and leaves nonzero in EAX.
#pragma pack(push, 2)
struct CallGate {
  void (*offset)();
  WORD selector;
};
#pragma pack(pop)
static_assert(sizeof(CallGate) == 6);

struct CodeRange {
  void* address;
  DWORD size;
};

struct UnlockRequest {
  DWORD programOrThreadId;
  LandingLoop* landing;
};

struct ListenRequest {
  PAPCFUNC notify;  // gets the address of a KernelNotice
  LandingLoop* landing;
};

inline constexpr DWORD kCrashNotice = 1000;

// Further data follows it.
struct KernelCrashRecord {
  DWORD process;  // as the driver knows them
  DWORD thread;
  DWORD exceptionCode;
};

struct KernelNotice {
  DWORD code;
  KernelCrashRecord crash;
};

struct NoticeReply {
  const KernelCrashRecord* crash;
  DWORD answer;
  DWORD stackMarker;
};
