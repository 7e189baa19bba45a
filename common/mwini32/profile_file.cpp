#include "common/mwini32/profile_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::ini {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// A reader holds the lock for one read, a writer for two writes: far less than this, unless it has been stopped.
constexpr DWORD kLongestWait = 10000;
constexpr DWORD kClosingTime = 3000;
constexpr DWORD kClosingStep = 20;

// The side copy: this mark, the lengths of the file's name, of its new content and of what it held before, a checksum
// of the three, the name, the new content and the earlier one. One that does not add up was being written when its
// writer died, before the file itself was touched.
constexpr std::string_view kSideMark = "mwini32 copy\x1A";
struct SideHeader {
  uint32_t nameLength;
  uint32_t contentLength;
  uint32_t earlierLength;
  uint32_t reserved;
  uint64_t checksum;
};
static_assert(sizeof(SideHeader) == 24);

// The ending that a side copy's name takes in place of the file name's last character; the next is taken where a file
// that is not a side copy, or another file's, has that name.
constexpr std::array<char, 3> kSideEndings = {'~', '$', '!'};

std::u16string Wide(std::string_view bytes, bool bigEndian) {
  std::u16string wide(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    wide[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return wide;
}

std::string Narrow(const std::u16string& wide, bool* lossy) {
  if (wide.empty()) return {};
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int size = WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size, '\0');
  BOOL defaulted = FALSE;
  WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(wide.size()), text.data(), size, nullptr, &defaulted);
  if (defaulted || size == 0) *lossy = true;
  return text;
}

std::u16string Widen(std::string_view text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string wide(size, u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<wchar_t*>(wide.data()),
                      size);
  return wide;
}

// A NUL in a profile's text is rare; in UTF-16 without its mark, and in most binary files, it is in the first line or
// every few bytes.
bool LooksLikeText(std::string_view bytes) {
  const size_t nuls = std::ranges::count(bytes, '\0');
  const bool inFirstLine = bytes.substr(0, bytes.find('\n')).find('\0') != std::string_view::npos;
  return nuls == 0 || (!inFirstLine && nuls * 8 < bytes.size());
}

uint64_t Checksum(std::string_view name, std::string_view content, std::string_view earlier) {
  return HashOf(std::string(name) + '\n' + std::string(content) + '\n' + std::string(earlier));
}

// Whether `file` is what a rewrite in place of `over` with `with` leaves when it is cut off: the start of the one, and
// then the rest of the other, whose length the file keeps until the rewrite has been written whole.
bool IsCutOff(std::string_view file, std::string_view with, std::string_view over) {
  if (file.size() > over.size()) return file.size() <= with.size() && with.starts_with(file);
  if (file.size() < over.size()) return false;
  const size_t same = std::mismatch(file.begin(), file.end(), with.begin(), with.end()).first - file.begin();
  const size_t kept = std::mismatch(file.rbegin(), file.rend(), over.rbegin(), over.rend()).first - file.rbegin();
  return file.size() - kept <= same;
}

// The name that the side copy of `name` takes with `ending`; empty where that is the name itself.
std::string SideName(std::string_view name, char ending) {
  if (name.empty() || name.back() == ending) return {};
  std::string side(name);
  side.back() = ending;
  return side;
}

struct SideCopy {
  std::string name;  // of the file that it is a copy of, folded
  std::string content;
  std::string earlier;
};

enum class SideState { Foreign, Torn, Whole };

SideState Inspect(std::string_view bytes, SideCopy& copy) {
  // An empty one, or one cut off within the mark, was created by a writer that died at once.
  if (bytes.size() < kSideMark.size() && kSideMark.starts_with(bytes)) return SideState::Torn;
  if (!bytes.starts_with(kSideMark)) return SideState::Foreign;
  bytes.remove_prefix(kSideMark.size());
  SideHeader header;
  if (bytes.size() < sizeof header) return SideState::Torn;
  std::memcpy(&header, bytes.data(), sizeof header);
  bytes.remove_prefix(sizeof header);
  if (bytes.size() != uint64_t{header.nameLength} + header.contentLength + header.earlierLength) return SideState::Torn;
  copy.name = bytes.substr(0, header.nameLength);
  copy.content = bytes.substr(header.nameLength, header.contentLength);
  copy.earlier = bytes.substr(header.nameLength + header.contentLength);
  return Checksum(copy.name, copy.content, copy.earlier) == header.checksum ? SideState::Whole : SideState::Torn;
}

std::optional<std::string> ReadAll(const File& file) {
  const auto size = file.Size();
  if (!size) return std::nullopt;
  std::string bytes(*size, '\0');
  if (!file.ReadExactly(bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// A side copy, to be read alone. Where its writer has just been killed, the system may still be closing its files.
File OpenSide(const std::string& path, bool writerDied) {
  const DWORD deadline = GetTickCount() + (writerDied ? kClosingTime : 0);
  for (;;) {
    File side = File::Open(path, GENERIC_READ, 0, OPEN_EXISTING);
    if (side || LastErrorIsNotFound() || static_cast<LONG>(GetTickCount() - deadline) >= 0) return side;
    Sleep(kClosingStep);
  }
}

// Opened for writing while others keep it open for reading and writing, as editors and the system's own profile
// functions do.
bool WriteInPlace(const std::string& path, std::string_view bytes) {
  const File file = File::Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
  return file && file.Write(bytes) && SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get());
}

}  // namespace

std::optional<DiskText> Decode(std::string_view bytes) {
  DiskText decoded;
  if (bytes.starts_with(kUtf8Mark)) {
    decoded.encoding = Encoding::Utf8;
    decoded.text = bytes.substr(kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    const bool bigEndian = bytes.starts_with(kUtf16BeMark);
    decoded.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
    const std::u16string wide = Wide(bytes.substr(2), bigEndian);
    bool lossy = bytes.size() % 2 != 0;
    decoded.text = Narrow(wide, &lossy);
    decoded.exact = !lossy && Widen(decoded.text) == wide;
  } else if (!LooksLikeText(bytes)) {
    return std::nullopt;
  } else {
    decoded.text = bytes;
  }
  return decoded;
}

std::string Encode(Encoding encoding, std::string_view text) {
  switch (encoding) {
    case Encoding::Ansi:
      return std::string(text);
    case Encoding::Utf8:
      return std::string(kUtf8Mark).append(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      const bool bigEndian = encoding == Encoding::Utf16Be;
      std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
      for (const char16_t c : Widen(text)) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
      }
      return bytes;
    }
  }
  return std::string(text);
}

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
  // The long form, where it fits: every name of the file then finds the same side copy.
  const std::string full = FullPath(path_);
  std::string canonical = LongPath(full.empty() ? path_ : full);
  if (canonical.size() >= MAX_PATH) canonical = full.empty() ? path_ : full;
  folder_ = FolderOf(canonical);
  name_ = FoldCase(FileNameOf(canonical));

  mutex_ = FileMutex("Profile", path_);
  hold_.emplace(mutex_.Get(), kLongestWait);
  usable_ = *hold_ && SettleSides(true, hold_->Abandoned());
}

bool ProfileFile::SettleSides(bool repair, bool writerDied) {
  for (const char ending : kSideEndings) {
    const std::string sideName = SideName(name_, ending);
    if (sideName.empty()) continue;
    const std::string sidePath = JoinPath(folder_, sideName);
    File side = OpenSide(sidePath, writerDied);
    const auto bytes = side ? ReadAll(side) : std::nullopt;
    if (!bytes) continue;  // none, or another file's that is being written
    SideCopy copy;
    const SideState state = Inspect(*bytes, copy);
    if (state == SideState::Foreign || (state == SideState::Whole && copy.name != name_)) continue;
    side.Close();
    if (state == SideState::Whole && repair) {
      // A file that was cut off on its way to the new content gets that; one cut off while the earlier content was put
      // back, after a failure, gets the earlier one. Any other stays as it is: it was never touched, was written whole,
      // or has been written again since, by someone who could not yet remove this copy.
      const File file = File::OpenForReading(path_);
      const auto current = file ? ReadAll(file) : std::optional<std::string>("");
      if (!current) return false;
      const bool untouched = *current == copy.content || *current == copy.earlier;
      const bool forward = !untouched && IsCutOff(*current, copy.content, copy.earlier);
      const bool back = !untouched && !forward && IsCutOff(*current, copy.earlier, copy.content);
      if ((forward || back) && !WriteInPlace(path_, forward ? copy.content : copy.earlier)) return false;
    }
    DeleteFileA(sidePath.c_str());
  }
  return true;
}

std::optional<std::string> ProfileFile::Read() {
  earlier_.reset();
  if (!usable_) return std::nullopt;
  const File file = File::OpenForReading(path_);
  if (!file) return LastErrorIsNotFound() ? std::optional<std::string>("") : std::nullopt;
  earlier_ = ReadAll(file);
  return earlier_;
}

bool ProfileFile::Write(std::string_view bytes) {
  if (!usable_) {
    SetLastError(ERROR_LOCK_VIOLATION);
    return false;
  }
  // Others may keep the file open for reading and writing meanwhile, as editors and the system's own profile
  // functions do. Until the first write it is untouched, or was not there.
  File file = File::Open(path_, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
  if (!file) return false;
  const auto rewrite = [&](std::string_view content) {
    return file.Seek(0) && file.Write(content) && SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get());
  };
  const auto giveUp = [&] {
    const DWORD error = GetLastError();
    // What the file had has room there, also on a full disk.
    const bool restored = earlier_ ? rewrite(*earlier_) : file.Close() && RemoveFile(path_);
    SetLastError(error);
    return restored;
  };

  // The side copy is whole before the file is touched, and stays open until the file is whole again, so that nobody
  // takes it meanwhile.
  std::string sidePath;
  File side;
  for (const char ending : kSideEndings) {
    const std::string sideName = SideName(name_, ending);
    if (sideName.empty()) continue;
    sidePath = JoinPath(folder_, sideName);
    side = File::Open(sidePath, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    if (side) break;
  }
  const auto dropSide = [&] {
    const DWORD error = GetLastError();
    side.Close();
    DeleteFileA(sidePath.c_str());
    SetLastError(error);
  };
  const std::string_view earlier = earlier_ ? std::string_view(*earlier_) : std::string_view();
  const SideHeader header{static_cast<uint32_t>(name_.size()), static_cast<uint32_t>(bytes.size()),
                          static_cast<uint32_t>(earlier.size()), 0, Checksum(name_, bytes, earlier)};
  std::string copy(kSideMark);
  copy.append(reinterpret_cast<const char*>(&header), sizeof header).append(name_).append(bytes).append(earlier);
  if (!side || !side.Write(copy) || !FlushFileBuffers(side.Get())) {
    if (side) dropSide();
    if (!earlier_) giveUp();
    return false;
  }

  if (rewrite(bytes)) {
    dropSide();
    // One that the system was still closing for a killed writer when the file was opened is older than what it now
    // holds.
    SettleSides(false, false);
    return true;
  }
  if (giveUp()) {
    dropSide();
  } else {
    side.Close();  // for the next reader, who puts the file right
  }
  return false;
}

}  // namespace mw::ini
