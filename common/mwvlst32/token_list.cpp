// CTokenList: splitting a line into fields, and showing them.
#include <algorithm>
#include <string>
#include <vector>

#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mwvlst32/mwvlst32.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kCaption[] = "CTokenList";

// What Display keeps free for the "..." and the count.
constexpr int kRoomForEnding = 18;

struct Field {
  std::string text;
  bool trim;
};

// Takes one field, without its separator, off a line that does not begin with a blank.
Field TakeField(std::string_view& line) {
  const bool quoted = line.starts_with('"') || line.starts_with('\'');
  const size_t end = quoted ? line.find(line.front(), 1) : line.find_first_of(",;");
  if (quoted && end != std::string_view::npos) {
    Field field{std::string(line.substr(1, end - 1)), false};
    line = mw::TrimLeft(line.substr(end + 1), kBlanks);
    return field;
  }
  Field field{std::string(line.substr(0, end)), true};
  line.remove_prefix(field.text.size());
  return field;
}

std::vector<Field> SplitFields(std::string_view line) {
  std::vector<Field> fields;
  for (bool afterComma = false;;) {
    line = mw::TrimLeft(line, kBlanks);
    if ((line.empty() || line.starts_with(';')) && !afterComma) return fields;
    fields.push_back(TakeField(line));
    afterComma = line.starts_with(',');
    if (afterComma) line.remove_prefix(1);
  }
}

}  // namespace

CTokenList::CTokenList() = default;
CTokenList::~CTokenList() { CleanUp(); }
CTokenList& CTokenList::operator=(const CTokenList& other) = default;

BOOL CTokenList::Init(char* line) {
  CleanUp();
  if (CVList::Init() && Parse(line)) return TRUE;
  CleanUp();
  return FALSE;
}

void CTokenList::CleanUp() {
  for (CIterator* node = First(); node; node = Next(node)) mw_tcsFree(node->Obj());
  CVList::CleanUp();
}

BOOL CTokenList::AddToken(char* text, int trim) {
  mw::Malloced<char> copy(mw::DuplicateText(trim ? mw::TrimRight(text, kBlanks) : text));
  return copy && Append(copy.get()) && copy.release();
}

BOOL CTokenList::Parse(char* line) {
  return mw::Guarded(false, [&] {
    auto fields = SplitFields(mw::TextOf(line));
    return std::ranges::all_of(fields, [&](Field& field) { return AddToken(field.text.data(), field.trim); });
  });
}

void CTokenList::Display(HWND owner, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  if (Find(nullptr)) {
    MessageBoxA(owner, "Unexpected NULL string", kCaption, MB_ICONERROR);
    return;
  }
  mw::Guarded([&] {
    std::string report;
    for (CIterator* node = First(); node; node = Next(node)) {
      const auto* token = static_cast<const char*>(node->Obj());
      if (static_cast<int>(report.size()) + mw_tcsStrLenInBytes(token) >= size - kRoomForEnding) {
        report += report.empty() ? "..." : "\n...";
        break;
      }
      report.append(node == First() ? "" : "\n").append(token);
    }
    mw::CopyText(buffer, size, report + mw::Format("\n\n%d tokens.", Length()));
    MessageBoxA(owner, buffer, kCaption, MB_ICONINFORMATION);
  });
}
