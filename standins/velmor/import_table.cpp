// Follows a file's headers to its import table. The file is read, never loaded or mapped, and nothing in it is trusted.
#include "standins/velmor/import_table.h"

#include <algorithm>
#include <optional>

#include "support/file.h"
#include "support/text.h"

namespace velmor {
namespace {

constexpr size_t kMostSections = 96;
constexpr size_t kMostLibraries = 1024;

class Image {
 public:
  explicit Image(const std::string& path) : file_(mw::File::OpenForReading(path)) {}

  // Reads the headers, and gives the address of the import table.
  std::optional<DWORD> FindImports() {
    const auto dos = ReadAt<IMAGE_DOS_HEADER>(0);
    const auto nt =
        dos && dos->e_magic == IMAGE_DOS_SIGNATURE ? ReadAt<IMAGE_NT_HEADERS32>(dos->e_lfanew) : std::nullopt;
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
      return std::nullopt;
    }
    sections_.resize(std::min<size_t>(nt->FileHeader.NumberOfSections, kMostSections));
    const DWORD table =
        dos->e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader;
    if (!file_.Seek(table) || !file_.ReadExactly(sections_.data(), sections_.size() * sizeof sections_[0])) {
      return std::nullopt;
    }
    return nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  }

  std::optional<IMAGE_IMPORT_DESCRIPTOR> Descriptor(DWORD address) const {
    const auto offset = OffsetOf(address);
    return offset ? ReadAt<IMAGE_IMPORT_DESCRIPTOR>(*offset) : std::nullopt;
  }

  std::string Text(DWORD address) const {
    char text[MAX_PATH] = {};
    const auto offset = OffsetOf(address);
    if (offset && file_.Seek(*offset)) file_.Read(text, sizeof text);
    return std::string(mw::FieldText(text));
  }

 private:
  template <typename T>
  std::optional<T> ReadAt(DWORD offset) const {
    T value;
    if (!file_.Seek(offset) || !file_.ReadExactly(&value, sizeof value)) return std::nullopt;
    return value;
  }

  std::optional<DWORD> OffsetOf(DWORD address) const {
    for (const IMAGE_SECTION_HEADER& section : sections_) {
      const DWORD within = address - section.VirtualAddress;
      if (address >= section.VirtualAddress && within < section.SizeOfRawData) return section.PointerToRawData + within;
    }
    return std::nullopt;
  }

  mw::File file_;
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

}  // namespace

std::vector<std::string> ImportedLibraries(const std::string& path) {
  std::vector<std::string> names;
  Image image(path);
  const auto table = image.FindImports();
  for (size_t index = 0; table && index < kMostLibraries; ++index) {
    const auto descriptor = image.Descriptor(*table + index * sizeof(IMAGE_IMPORT_DESCRIPTOR));
    if (!descriptor || descriptor->Name == 0) break;
    std::string name = image.Text(descriptor->Name);
    if (!name.empty() && name.find_first_of("|\r\n") == name.npos) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace velmor
