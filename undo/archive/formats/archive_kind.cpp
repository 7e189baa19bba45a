// Recognises an archive by its signatures and, failing that, by its extension.
#include "undo/archive/formats/archive_kind.h"

#include "support/text.h"
#include "undo/archive/formats/zip_directory.h"

namespace archive {
namespace {

using namespace std::string_view_literals;
using enum ArchiveKind;

struct Signature {
  size_t offset;
  std::string_view bytes;
  ArchiveKind kind;
};

constexpr Signature kLeadingSignatures[] = {
    {0, "MHEP", ShortEndZip},    {0, "MSCF", Cabinet},         {0, "ETCP\1\0"sv, Catalog}, {0, "ETCP\2\0"sv, Catalog},
    {0, "ETCP\3\0"sv, Catalog3}, {0, "PK\1\2", DirectoryOnly}, {0, "PK\7\10", SpannedZip}, {0, "PK\3\4", Zip},
    {0, "PK\5\6", Zip},          {0, "\x60\xEA", Arj},         {0, "\x1F\x8B\x08", Gzip},  {0, "\x1F\x9D", Compress},
};

// Tried in this order, after the leading signatures and the ARC test.
// POSIX tar says "ustar" and a zero byte; GNU tar's own format, its default, says "ustar", two blanks and a zero byte.
constexpr Signature kInnerSignatures[] = {
    {2, "-lh", Lha}, {20, "\xDC\xA7\xC4\xFD", Zoo}, {257, "ustar\0"sv, Tar}, {257, "ustar  \0"sv, Tar}};
constexpr Signature kPackedProgram = {30, "PKLITE", SelfExtractor};
constexpr size_t kHeadSize = 265;          // Up to the end of the last signature.
constexpr size_t kNamedByExtension = 263;  // The extension decides only for a file that could hold POSIX tar's magic.
constexpr size_t kMinFileSize = 4;

bool Matches(std::string_view head, const Signature& signature) {
  return head.size() >= signature.offset && head.substr(signature.offset).starts_with(signature.bytes);
}

std::optional<ArchiveKind> FirstMatch(std::string_view head, std::span<const Signature> signatures) {
  for (const Signature& signature : signatures) {
    if (Matches(head, signature)) return signature.kind;
  }
  return std::nullopt;
}

bool LooksLikeArc(std::string_view head) {
  constexpr char kMarker = 26;
  constexpr uint8_t kMethodLimit = 32;
  return head[0] == kMarker && static_cast<uint8_t>(head[1]) < kMethodLimit && head[2] != 0;
}

bool IsLaterDiskOfSet(RandomSource& source) {
  const auto end = FinalEndRecord(source);
  return end && (end->thisDisk != 0 || end->directoryDisk != 0);
}

}  // namespace

std::optional<ArchiveKind> ArchiveDetectKind(RandomSource& source, std::string_view fileName) {
  if (source.Size() == 0) return mw::EndsWithNoCase(fileName, ".SQS") ? ShortEndZip : Zip;
  const std::string head = source.ReadUpTo(0, kHeadSize);
  if (head.size() < kMinFileSize) return std::nullopt;

  if (const auto kind = FirstMatch(head, kLeadingSignatures)) return kind;
  if (head.starts_with("ETCP")) return std::nullopt;
  if (head.starts_with("MZ")) {
    if (Matches(head, kPackedProgram) || FinalEndRecord(source)) return SelfExtractor;
    return std::nullopt;
  }
  if (LooksLikeArc(head)) return Arc;
  if (const auto kind = FirstMatch(head, kInnerSignatures)) return kind;
  if (head.size() >= kNamedByExtension) {
    if (mw::EndsWithNoCase(fileName, ".TAR")) return Tar;
    if (mw::EndsWithNoCase(fileName, ".TAZ")) return Compress;
  }
  if (IsLaterDiskOfSet(source)) return SpannedZip;
  return std::nullopt;
}

}  // namespace archive
