// The replacements for the patched calls of NTDLL.DLL.
//
// A file is saved when it is opened with a right to change it, not when it is written: by then the program may hold it
// without sharing. That also covers mapped files, truncation and deletion, which all need such a handle.
#include "standins/watchhk/interceptors.h"

#include "standins/capture/membership.h"
#include "standins/hooking/function_patch.h"
#include "standins/hooking/native_api.h"
#include "standins/hooking/process_list.h"
#include "standins/watchhk/installer_service.h"
#include "standins/watchhk/operation.h"

namespace capture {
namespace {

constexpr ACCESS_MASK kChangingAccess =
    GENERIC_ALL | GENERIC_WRITE | MAXIMUM_ALLOWED | DELETE | FILE_WRITE_DATA | FILE_APPEND_DATA;

decltype(&NtCreateFile) realCreateFile;
decltype(&NtOpenFile) realOpenFile;
decltype(&NtSetInformationFile) realSetInformationFile;
NTSTATUS(NTAPI* realDeleteFile)(OBJECT_ATTRIBUTES* name);
NTSTATUS(NTAPI* realResumeThread)(HANDLE thread, ULONG* suspendCount);

// `open(disposition)` makes the real call.
template <typename Open>
NTSTATUS WatchOpen(const OBJECT_ATTRIBUTES* name, ACCESS_MASK access, ULONG disposition, ULONG options, Open open) {
  if (disposition == FILE_OPEN && (access & kChangingAccess) == 0 && (options & FILE_DELETE_ON_CLOSE) == 0) {
    if (NamesInstallerPackage(name)) WithJournal(FollowInstallerService);
    return open(disposition);
  }
  Operation operation;
  if (!operation.IsFirstTouch(name)) return open(disposition);
  // Most files of a setup are new. Trying to create them as such finds that out without a call of our own.
  if (disposition != FILE_OPEN && disposition != FILE_OVERWRITE && disposition <= FILE_MAXIMUM_DISPOSITION) {
    const NTSTATUS status = open(FILE_CREATE);
    if (NT_SUCCESS(status)) operation.NoteCreated();
    if (NT_SUCCESS(status) || disposition == FILE_CREATE) return status;
  }
  operation.KeepEarlierVersion();
  return operation.Finish(open(disposition));
}

NTSTATUS NTAPI WatchedCreateFile(HANDLE* file, ACCESS_MASK access, OBJECT_ATTRIBUTES* name, IO_STATUS_BLOCK* io,
                                 LARGE_INTEGER* allocation, ULONG attributes, ULONG sharing, ULONG disposition,
                                 ULONG options, void* extras, ULONG extrasSize) {
  return WatchOpen(name, access, disposition, options, [&](ULONG how) {
    return realCreateFile(file, access, name, io, allocation, attributes, sharing, how, options, extras, extrasSize);
  });
}

NTSTATUS NTAPI WatchedOpenFile(HANDLE* file, ACCESS_MASK access, OBJECT_ATTRIBUTES* name, IO_STATUS_BLOCK* io,
                               ULONG sharing, ULONG options) {
  return WatchOpen(name, access, FILE_OPEN, options,
                   [&](ULONG) { return realOpenFile(file, access, name, io, sharing, options); });
}

NTSTATUS NTAPI WatchedDeleteFile(OBJECT_ATTRIBUTES* name) {
  return WatchOpen(name, DELETE, FILE_OPEN, 0, [&](ULONG) { return realDeleteFile(name); });
}

NTSTATUS NTAPI WatchedSetInformationFile(HANDLE file, IO_STATUS_BLOCK* io, void* information, ULONG size,
                                         FILE_INFORMATION_CLASS kind) {
  Operation operation;
  const bool givesName = kind == FileRenameInformation || kind == FileLinkInformation;
  if (givesName && information != nullptr && size >= offsetof(FILE_RENAME_INFORMATION, FileName)) {
    operation.PrepareRename(file, *static_cast<const FILE_RENAME_INFORMATION*>(information));
  } else if (kind == FileBasicInformation && operation.IsFirstTouch(file)) {
    operation.KeepEarlierVersion();  // Times and attributes are set through handles that cannot write.
  }
  return operation.Finish(realSetInformationFile(file, io, information, size, kind));
}

void FollowChild(Journal& journal, HANDLE thread) {
  const DWORD processId = hooking::ProcessIdOfThread(thread);
  if (!journal.FollowsChildren() || processId == 0 || processId == GetCurrentProcessId()) return;
  const auto process = hooking::FindProcess(processId);
  if (process && process->parentId == GetCurrentProcessId()) EnterNewChild(journal, *process, thread);
}

// However a child is created, it comes to life here.
NTSTATUS NTAPI WatchedResumeThread(HANDLE thread, ULONG* suspendCount) {
  WithJournal([&](Journal& journal) { FollowChild(journal, thread); });
  return realResumeThread(thread, suspendCount);
}

template <typename Function>
bool Intercept(const char* name, Function* replacement, Function*& real) {
  return real != nullptr || hooking::PatchFunction(hooking::NativeFunction(name), replacement, &real);
}

}  // namespace

bool InstallInterceptors() {
  return hooking::HasNativeApi() && Intercept("NtResumeThread", WatchedResumeThread, realResumeThread) &&
         Intercept("NtCreateFile", WatchedCreateFile, realCreateFile) &&
         Intercept("NtOpenFile", WatchedOpenFile, realOpenFile) &&
         Intercept("NtDeleteFile", WatchedDeleteFile, realDeleteFile) &&
         Intercept("NtSetInformationFile", WatchedSetInformationFile, realSetInformationFile);
}

void KeepOpenFiles() {
  WithJournal([](Journal&) {
    for (const HANDLE handle : hooking::OwnHandlesWith(kChangingAccess)) {
      // Where the output goes was chosen by whoever started the program. It is not the program's file.
      const bool isOutput = handle == GetStdHandle(STD_OUTPUT_HANDLE) || handle == GetStdHandle(STD_ERROR_HANDLE);
      Operation operation;
      if (!isOutput && operation.IsFirstTouch(handle)) operation.KeepEarlierVersion();
    }
  });
}

}  // namespace capture
