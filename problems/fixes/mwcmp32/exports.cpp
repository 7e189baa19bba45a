// The exports of mwcmp32: they open and test the files, and hand them to a Transfer.
#include <io.h>

#include <functional>
#include <string>

#include "problems/fixes/mwcmp32/mwcmp32.h"
#include "problems/fixes/mwcmp32/runtime_file.h"
#include "problems/fixes/mwcmp32/transfer.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

using namespace mwcmp;

namespace {

constexpr uint64_t kSpareBytes = 1000;

bool HasRoom(const std::string& path, uint64_t bytes) {
  const auto space = mw::DiskSpaceOf(path);
  return space && space->free >= bytes;
}

CompressResult WithSource(const char* path, const std::function<CompressResult(Source)>& work) {
  const RuntimeFile file = RuntimeFile::OpenForReading(path);
  const int64_t size = file ? _filelengthi64(file.Get()) : 0;
  return size > 0 ? work({file.Get(), static_cast<uint64_t>(size)}) : CompressResult::BadSource;
}

// What an export does with its output when it is aborted.
enum class WhenAborted { KeepOutput, KeepDestination };

// The output is written beside the destination and takes its place only when it is whole, so that damaged data, a
// failed read or a full disk leave an existing destination as it was, and its drive as full as before.
CompressResult WithDestination(const std::string& path, Source source, uint64_t bytesNeeded, WhenAborted aborted,
                               const std::function<CompressResult(int)>& work) {
  if (mw::IsFolder(path)) return CompressResult::BadDestination;
  if (mw::PathExists(path)) {
    const RuntimeFile existing = RuntimeFile::OpenExistingForWriting(path.c_str());
    if (!existing || AreOneFile(source.handle, existing.Get())) return CompressResult::BadDestination;
  }
  mw::Replacement replacement(path);
  if (!replacement) return CompressResult::BadDestination;
  if (!HasRoom(path, bytesNeeded)) return CompressResult::NoSpace;
  RuntimeFile output = RuntimeFile::OverHandle(replacement.Content().Get());
  if (!output) return CompressResult::Failed;
  const CompressResult result = work(output.Get());
  const bool kept =
      result == CompressResult::Done || (result == CompressResult::Aborted && aborted == WhenAborted::KeepOutput);
  if (!kept) return result;
  return output.Close() && replacement.Commit() ? result : CompressResult::Failed;
}

CompressResult DecompressInto(const std::string& path, Source source, uint64_t bytesNeeded, WORD dosDate, WORD dosTime,
                              Windows windows) {
  // The format does not say how large the output will be, so this is only the least that it needs.
  return WithDestination(path, source, bytesNeeded, WhenAborted::KeepDestination, [&](int destination) {
    const CompressResult result = Transfer(windows, source, destination).Decompress();
    if (result != CompressResult::Done) return result;
    return SetDosTime(destination, dosDate, dosTime) ? CompressResult::Done : CompressResult::Failed;
  });
}

}  // namespace

CompressResult WINAPI CompressFile(HWND owner, const char* source, const char* destination, const UINT* type,
                                   HWND progress, UINT abortMessage) {
  if (!source || !destination || !type) return CompressResult::MissingArgument;
  return mw::Guarded(CompressResult::Failed, [&] {
    return WithSource(source, [&](Source opened) {
      // An aborted compression leaves what it has written.
      return WithDestination(destination, opened, opened.size + kSpareBytes, WhenAborted::KeepOutput, [&](int handle) {
        return Transfer({owner, progress, abortMessage}, opened, handle).Compress(static_cast<CompressionType>(*type));
      });
    });
  });
}

CompressResult WINAPI CompressFileWithTargetHandle(HWND owner, const char* source, const int* destination, char drive,
                                                   DWORD* compressedSize, HWND progress, UINT abortMessage) {
  if (!source || !IsOpenHandle(destination) || !compressedSize) return CompressResult::MissingArgument;
  *compressedSize = 0;
  return mw::Guarded(CompressResult::Failed, [&] {
    return WithSource(source, [&](Source opened) {
      if (AreOneFile(opened.handle, *destination)) return CompressResult::BadDestination;
      if (!HasRoom(std::string{drive, ':', '\\'}, opened.size + kSpareBytes)) return CompressResult::NoSpace;
      Transfer transfer({owner, progress, abortMessage}, opened, *destination);
      const CompressResult result = transfer.Compress(CompressionType::Binary);
      *compressedSize = static_cast<DWORD>(transfer.BytesWritten());
      return result;
    });
  });
}

CompressResult WINAPI DecompressFile(HWND owner, const char* source, const char* destination, WORD dosDate,
                                     WORD dosTime, HWND progress, UINT abortMessage) {
  if (!source || !destination) return CompressResult::MissingArgument;
  return mw::Guarded(CompressResult::Failed, [&] {
    return WithSource(source, [&](Source opened) {
      return DecompressInto(destination, opened, opened.size + kSpareBytes, dosDate, dosTime,
                            {owner, progress, abortMessage});
    });
  });
}

CompressResult WINAPI DecompressFileWithSrcHandle(HWND owner, const int* source, DWORD compressedSize,
                                                  const char* destination, WORD dosDate, WORD dosTime, HWND progress,
                                                  UINT abortMessage) {
  if (!IsOpenHandle(source) || !destination) return CompressResult::MissingArgument;
  if (compressedSize == 0) return CompressResult::BadSource;
  return mw::Guarded(CompressResult::Failed, [&] {
    return DecompressInto(mw::FoldCase(destination), {*source, compressedSize}, compressedSize, dosDate, dosTime,
                          {owner, progress, abortMessage});
  });
}
