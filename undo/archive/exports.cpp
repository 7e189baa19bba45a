// The Et4 exports: they check arguments, call the engine and turn its exceptions into result codes.
#include <algorithm>
#include <cstring>
#include <exception>

#include "undo/archive/adding/edit_entries.h"
#include "undo/archive/adding/zip_operation.h"
#include "undo/archive/engine.h"
#include "undo/archive/et4.h"
#include "undo/archive/extracting/extraction.h"

using namespace archive;

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

Reporter& TheReporter() { return Engine::Instance().Shared().reporter; }

template <class Work>
int16_t ResultOf(Work work) {
  try {
    return work();
  } catch (const Error& error) {
    return error.code;
  } catch (const std::exception&) {
    // What the standard library throws here is about sizes that it cannot allocate.
    return kOutOfMemory;
  }
}

// Runs an operation on an open archive. However it ends, the archive's handle may have become another one.
template <class Work>
int16_t WithArchive(HANDLE* handle, Work work) {
  Engine& engine = Engine::Instance();
  OpenArchive* open = handle ? engine.ArchiveFindOpen(*handle) : nullptr;
  if (!open) return kBadHandle;
  const int16_t result = ResultOf([&] {
    TheReporter().SetArchiveName(open->Path());
    return work(engine.Shared(), *open);
  });
  *handle = open->Handle();
  return result;
}

}  // namespace

int16_t WINAPI Et4ZipOpen(const char* archiveName, int32_t mode, HANDLE* handle) {
  if (!handle) return kBadHandle;
  *handle = INVALID_HANDLE_VALUE;
  return ResultOf([&] {
    *handle = Engine::Instance().Open(OrEmpty(archiveName), mode);
    return kOk;
  });
}

void WINAPI Et4ZipClose(HANDLE* handle) {
  if (handle) Engine::Instance().Close(*handle);
}

int16_t WINAPI Et4Zip(HANDLE* handle, const char* include, const char* exclude, const char* switches) {
  TheReporter().ClearAbort();
  TheReporter().ResetByteCounters();
  return WithArchive(handle, [&](Context& context, OpenArchive& open) {
    return RunZip(context, open, OrEmpty(include), OrEmpty(exclude), OrEmpty(switches));
  });
}

int16_t WINAPI Et4UnZip(HANDLE* handle, const char* folder, const char* outputName, const char* include,
                        const char* exclude, const char* switches) {
  return WithArchive(handle, [&](Context& context, OpenArchive& open) {
    const ExtractRequest request{OrEmpty(folder), OrEmpty(outputName), OrEmpty(include), OrEmpty(exclude),
                                 ParseUnzipSwitches(OrEmpty(switches))};
    return ExtractEntries(context, open, request);
  });
}

int16_t WINAPI Et4QUnZip(const char* archiveName, const char* folder, const char* include, const char* switches) {
  HANDLE handle;
  if (const int16_t opened = Et4ZipOpen(archiveName, kOpenRead, &handle); opened != kOk) return opened;
  const int16_t result = Et4UnZip(&handle, folder, nullptr, include, nullptr, switches);
  Et4ZipClose(&handle);
  return result;
}

int16_t WINAPI Et4ZipNewFileComment(HANDLE* handle, const char* names, const char* comment) {
  return WithArchive(handle, [&](Context& context, OpenArchive& open) {
    SetEntryComments(context, open, OrEmpty(names), OrEmpty(comment));
    return kOk;
  });
}

void WINAPI Et4SetCPrint(uint16_t on) { TheReporter().SetRecords(on != 0); }

void WINAPI Et4CPrintHook(CPrintHook hook) { TheReporter().SetHook(hook); }

int16_t WINAPI Et4ExtendedCPrintInfo(int16_t length, void* buffer) {
  if (!buffer) return 0;
  const auto count = std::clamp<int16_t>(length, 0, sizeof(ExtendedCPrintInfo));
  std::memcpy(buffer, &TheReporter().Extended(), count);
  return count;
}

int16_t WINAPI Et4SetDoEvents(uint16_t on) {
  TheReporter().SetPumping(on != 0);
  return on != 0;
}

int16_t ArchivePercentLeft(int32_t total, int32_t done) {
  constexpr int32_t kAll = 100;
  if (total < 1 || total <= done) return 0;
  if (done < 0) return kAll;
  while (done > INT32_MAX / kAll) {
    done >>= 1;
    total >>= 1;
  }
  return static_cast<int16_t>(kAll - done * kAll / total);
}

void ArchiveRequestAbort() { TheReporter().RequestAbort(); }
