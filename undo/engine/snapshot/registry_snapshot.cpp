// Reads the registry into a difference file.
#include "undo/engine/snapshot/registry_snapshot.h"

#include <algorithm>
#include <vector>

#include "support/file.h"
#include "support/registry.h"
#include "support/system.h"
#include "undo/engine/store/dif_file.h"
#include "undo/engine/store/makedif.h"
#include "undo/engine/util/checksum.h"
#include "undo/engine/util/path_text.h"
#include "undo/engine/util/registry_path.h"

namespace undo {
namespace {

constexpr uint32_t kSnapshotKb = 8192;
constexpr uint32_t kSnapshotGrowthKb = 2048;
// A file takes whole clusters, and none is larger on the three systems.
constexpr uint64_t kLargestCluster = 65'536;
constexpr uint32_t kMillion = 1'000'000;
constexpr uint32_t kMillionthsPerPercent = 10'000;
constexpr int kDeepestReportedLevel = 1;
// The registry's own limits, the names in double-byte characters. The depth also ends a circle of symbolic links.
constexpr int kMaxDepth = 512;
constexpr size_t kKeyNameSize = 2 * 256;
constexpr size_t kValueNameSize = 2 * 16'384;
constexpr size_t kFirstDataSize = 32'768;
constexpr size_t kMaxDataSize = 256 * 1024 * 1024;

// Whether the ANSI call has put question marks in place of characters. Only NT has the wide call, and such texts.
bool IsMangledText(HKEY key, const char* name, const DifValueData& value) {
  const bool isText = value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
  const auto marks = isText ? std::count(value.data, value.data + value.size, '?') : 0;
  static const auto queryWide = mw::SystemCall<decltype(RegQueryValueExW)>("advapi32.dll", "RegQueryValueExW");
  if (marks == 0 || queryWide == nullptr) return false;
  std::wstring wide(value.size + 1, L'\0');
  DWORD size = wide.size() * sizeof(wchar_t);
  auto* bytes = reinterpret_cast<BYTE*>(wide.data());
  return queryWide(key, mw::Widen(name).c_str(), nullptr, nullptr, bytes, &size) == ERROR_SUCCESS &&
         std::ranges::count(wide, L'?') < marks;
}

class RegistryReader {
 public:
  RegistryReader(DifFile& snapshot, ProgressCallback callback, DWORD callerValue, size_t rootCount)
      : snapshot_(snapshot), callback_(callback), callerValue_(callerValue), rootCount_(rootCount) {}

  bool IsCancelled() const { return cancelled_; }

  DWORD ReadRoot(const std::string& path) {
    const RegistryPath root = ResolveRegistryPath(path);
    DifOffset node = 0;
    const DWORD result = snapshot_.Add(0, RouteToKey(root), {MAKEDIF_STATE_CHILDCHANGED}, &node);
    const auto key = result == MAKEDIF_OK ? mw::RegKey::Open(root.root, root.subkey) : std::nullopt;
    if (key) {
      DWORD subkeys = 0;
      RegQueryInfoKeyA(key->Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
      millionthsPerSubkey_ = kMillion / std::max<DWORD>(subkeys, 1) / rootCount_;
      Report(path.c_str());
      AddToSums(node, ReadContents(key->Get(), node, 0));
    }
    return result;
  }

 private:
  void Report(const char* keyName) {
    if (callback_ != nullptr) {
      const DWORD percent = std::min(millionthsDone_, kMillion) / kMillionthsPerPercent;
      ProgressMessage message{MAKEDIF_EVT_REGSNAP_PROGRESS, callerValue_, percent, 0, keyName};
      cancelled_ = callback_(&message) == 0;
    }
  }

  // Returns what the key's values and subkeys add to the sums of the keys above.
  uint32_t ReadContents(HKEY key, DifOffset node, int depth) {
    uint32_t sum = ReadValues(key, node);
    std::string name(kKeyNameSize, '\0');
    for (DWORD index = 0; !cancelled_ && depth < kMaxDepth; ++index) {
      if (RegEnumKeyA(key, index, name.data(), name.size()) != ERROR_SUCCESS) {
        break;
      }
      sum += ReadSubkey(key, node, name.c_str(), depth);
    }
    return sum;
  }

  uint32_t ReadSubkey(HKEY parentKey, DifOffset parent, const std::string& name, int depth) {
    if (depth == 0) {
      millionthsDone_ += millionthsPerSubkey_;
    }
    if (depth <= kDeepestReportedLevel) {
      Report(name.c_str());
    }
    const Step step{MAKEDIF_TYPE_REGKEY, name};
    DifOffset node = 0;
    change_.state = MAKEDIF_STATE_CHILDCHANGED;
    snapshot_.Add(parent, {&step, 1}, change_, &node);

    const auto key = mw::RegKey::Open(parentKey, name);
    const uint32_t sum = key ? ReadContents(key->Get(), node, depth + 1) : 0;
    snapshot_.SetChecksum(node, BlockChecksum(name.data(), name.size()) + sum);
    return sum;
  }

  uint32_t ReadValues(HKEY key, DifOffset node) {
    uint32_t sum = 0;
    for (DWORD index = 0; !cancelled_ && ReadValue(key, index); ++index) {
      const Step step = ValueStep(valueName_.data());
      change_.state = MAKEDIF_STATE_ADDED;
      snapshot_.Add(node, {&step, 1}, change_);
      sum += BlockChecksum(step.text.c_str(), step.text.size() + 1) + change_.newData.value.checksum;
    }
    return sum;
  }

  // Fills valueName_ and the new data of change_; false after the last value.
  bool ReadValue(HKEY key, DWORD index) {
    while (true) {
      DWORD nameSize = valueName_.size();
      DWORD type = 0;
      DWORD size = data_.size();
      const LONG result = RegEnumValueA(key, index, valueName_.data(), &nameSize, nullptr, &type, data_.data(), &size);
      if (result == ERROR_SUCCESS) {
        change_.newData.value = {BlockChecksum(data_.data(), size), type, size, data_.data()};
        if (IsMangledText(key, valueName_.data(), change_.newData.value)) {
          change_.newData.value.checksum = kMangledTextChecksum;
        }
        return true;
      }
      if (result != ERROR_MORE_DATA || data_.size() >= kMaxDataSize) {
        return false;
      }
      data_.resize(2 * data_.size());
    }
  }

  void AddToSums(DifOffset node, uint32_t sum) {
    for (; node != 0; node = snapshot_.Parent(node)) {
      snapshot_.SetChecksum(node, snapshot_.Image().Node(node).checksum + sum);
    }
  }

  DifFile& snapshot_;
  ProgressCallback callback_;
  DWORD callerValue_;
  size_t rootCount_;
  uint32_t millionthsDone_ = 0;
  uint32_t millionthsPerSubkey_ = 0;
  bool cancelled_ = false;
  // Shared by all levels of the recursion, for their size.
  Change change_{};
  std::vector<char> valueName_ = std::vector<char>(kValueNameSize);
  std::vector<BYTE> data_ = std::vector<BYTE>(kFirstDataSize);
};

DWORD CheckDestination(const std::string& path) {
  if (!mw::IsFolder(std::string(FolderPart(path)))) {
    return ERROR_PATH_NOT_FOUND;
  }
  const bool isCreatable = static_cast<bool>(mw::File::Create(path));
  return isCreatable && DeleteFileA(path.c_str()) ? ERROR_SUCCESS : ERROR_CANNOT_MAKE;
}

// The registry's size is known once it has been read: a fixed need would refuse a small one and let a large one fill
// the disk halfway.
DWORD Save(const DifFile& snapshot, const std::string& path) {
  const std::string saved = snapshot.Image().ToSaved();
  const uint64_t need = (saved.size() + kLargestCluster - 1) / kLargestCluster * kLargestCluster;
  if (const auto space = mw::DiskSpaceOf(path); space && space->free < need) {
    return ERROR_DISK_FULL;
  }
  return mw::SaveFile(path, saved) ? ERROR_SUCCESS : ERROR_CANNOT_MAKE;
}

std::vector<std::string> SortedRoots(const char* const* roots) {
  if (roots == nullptr) {
    return {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
  }
  std::vector<std::string> sorted;
  for (; *roots != nullptr; ++roots) {
    sorted.emplace_back(WithoutFinalBackslash(*roots));
  }
  std::ranges::sort(sorted, {}, [](const std::string& root) { return SortKey({root}); });
  return sorted;
}

}  // namespace

DWORD CreateRegistrySnapshot(ProgressCallback callback, DWORD callerValue, const std::string& snapshotPath,
                             const char* const* roots) {
  if (const DWORD error = CheckDestination(snapshotPath)) {
    return error;
  }
  const std::vector<std::string> paths = SortedRoots(roots);
  if (paths.empty()) {
    return MAKEDIF_ERR_FAILED;
  }
  const auto snapshot = DifFile::Create(kSnapshotKb, kSnapshotGrowthKb);
  RegistryReader reader(*snapshot, callback, callerValue, paths.size());
  DWORD result = MAKEDIF_OK;
  for (const std::string& path : paths) {
    if (!reader.IsCancelled()) {
      result = reader.ReadRoot(path);
    }
  }
  const DWORD saved = Save(*snapshot, snapshotPath);
  if (reader.IsCancelled()) {
    return ERROR_CANCELLED;
  }
  return saved != ERROR_SUCCESS ? saved : result;
}

}  // namespace undo
