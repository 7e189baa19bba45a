#include "support/shared_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr std::string_view kBlanks = " \t";

// A count as setups store it: four bytes of REG_DWORD or fewer of REG_BINARY, or decimal digits as text.
std::optional<DWORD> CountIn(const RegValue& value) {
  switch (value.type) {
    case REG_DWORD:
    case REG_BINARY: {
      if (value.data.empty() || value.data.size() > sizeof(DWORD)) return std::nullopt;
      DWORD count = 0;
      std::memcpy(&count, value.data.data(), value.data.size());
      return count;
    }
    case REG_SZ:
    case REG_EXPAND_SZ: {
      const std::string_view text = Trim(FieldText(value.data.data(), value.data.size()), kBlanks);
      if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
      return static_cast<DWORD>(std::stoul(std::string(text)));
    }
    default:
      return std::nullopt;
  }
}

std::string DataOf(DWORD type, DWORD count, size_t size) {
  if (type == REG_SZ || type == REG_EXPAND_SZ) return std::to_string(count) + '\0';
  std::string data(sizeof count, '\0');
  std::memcpy(data.data(), &count, sizeof count);
  if (type == REG_BINARY && size < sizeof count && count >> (8 * size) == 0) data.resize(size);
  return data;
}

struct Counts {
  std::optional<RegKey> key;
  std::vector<RegValue> values;  // those under a name of the file
  bool unknown = false;          // the counts could not be read, so nobody can tell that the file is free
};

Counts CountsOf(const std::string& path, bool create, REGSAM access) {
  Counts counts{create ? RegKey::Create(HKEY_LOCAL_MACHINE, kSharedDllsKey)
                       : RegKey::Open(HKEY_LOCAL_MACHINE, kSharedDllsKey, access),
                {}};
  if (!counts.key) counts.unknown = GetLastError() != ERROR_FILE_NOT_FOUND;
  const std::string key = FileKey(path);
  if (!counts.key || key.empty()) return counts;
  for (RegValue& value : counts.key->Values()) {
    if (FileKey(value.name) == key) counts.values.push_back(std::move(value));
  }
  return counts;
}

std::optional<DWORD> Sum(const std::vector<RegValue>& values) {
  DWORD users = 0;
  for (const RegValue& value : values) {
    const auto count = CountIn(value);
    if (!count) return std::nullopt;
    users += *count;
  }
  return users;
}

}  // namespace

std::string FileKey(std::string_view name) {
  std::string path = ReplaceAll(Trim(name, kBlanks), "/", "\\");
  const std::string_view root = RootOf(path);
  if (root.size() != 3 || GetDriveTypeA(std::string(root).c_str()) == DRIVE_REMOTE) return {};
  path = FullPath(path);
  return path.empty() ? path : FoldCase(LongPath(path));
}

std::optional<DWORD> SharedUsers(const std::string& path) {
  const Counts counts = CountsOf(path, false, KEY_QUERY_VALUE);
  return counts.unknown ? std::nullopt : Sum(counts.values);
}

bool AddSharedUser(const std::string& path) {
  const Counts counts = CountsOf(path, true, KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (!counts.key) return false;
  const auto counted =
      std::ranges::find_if(counts.values, [](const RegValue& value) { return CountIn(value).has_value(); });
  if (counted == counts.values.end()) return counts.key->SetDword(path, 1);
  return counts.key->SetValue(counted->name, counted->type,
                              DataOf(counted->type, *CountIn(*counted) + 1, counted->data.size()));
}

std::optional<DWORD> TakeSharedUser(const std::string& path, std::string_view listed) {
  Counts counts = CountsOf(path, false, KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (counts.unknown) return std::nullopt;
  auto taken = std::ranges::find_if(counts.values, [&](const RegValue& value) { return SameName(value.name, listed); });
  if (taken == counts.values.end()) {
    taken = std::ranges::find_if(counts.values, [](const RegValue& value) { return CountIn(value).has_value(); });
  }
  if (taken != counts.values.end()) {
    const auto count = CountIn(*taken);
    if (!count) return std::nullopt;
    // A count that could not be lowered still holds the file.
    if (*count <= 1) {
      if (!counts.key->DeleteValue(taken->name)) return std::nullopt;
      counts.values.erase(taken);
    } else {
      taken->data = DataOf(taken->type, *count - 1, taken->data.size());
      if (!counts.key->SetValue(taken->name, taken->type, taken->data)) return std::nullopt;
    }
  }
  return Sum(counts.values);
}

}  // namespace mw
