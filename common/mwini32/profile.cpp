#include "common/mwini32/profile.h"

#include <algorithm>

#include "support/text.h"

namespace mw::ini {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr char kEndOfFile = '\x1A';

std::string LineOf(const CachedKey& key, const CachedSection& section, Profile::Style style) {
  if (style == Profile::Style::File) {
    if (key.IsComment()) return key.value;
    // A bare word without a name would be an empty line, which the next read drops.
    if (section.IsValueless() && key.value.empty() && !key.name.empty()) return key.name;
  }
  return key.name + "=" + key.value;
}

}  // namespace

void Profile::Parse(std::string_view text) {
  // Marks at the very end are what "copy a+b" and the editors of DOS leave, and the system's own profile read stops at
  // them. Elsewhere they are data. A write-back ends every line with a line break, so it never ends in one.
  while (text.ends_with(kEndOfFile)) text.remove_suffix(1);
  std::string line;
  for (const std::string_view piece : SplitLines(text)) {
    line = piece;
    std::ranges::replace(line, '\t', ' ');
    ParseLine(Trim(line));
  }
}

void Profile::ParseLine(std::string_view line) {
  if (line.starts_with('[')) {
    const size_t end = line.find(']');
    parsing_ = end == kNone ? nullptr : &Add(line.substr(1, end - 1));
    return;
  }
  if (!parsing_ || line.empty()) return;

  if (line.starts_with(kCommentKey)) {
    parsing_->Append(kCommentKey, line);
  } else if (const size_t equals = line.find('='); equals != kNone) {
    parsing_->Append(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  } else {
    parsing_->Append(line, "");
    parsing_->SetValueless(true);
  }
}

bool Profile::Apply(const Edit& edit) {
  using Kind = Edit::Kind;
  if (edit.kind == Kind::DeleteValue || edit.kind == Kind::SetValueless) {
    CachedSection* section = Find(edit.section);
    if (!section) return false;
    if (edit.kind == Kind::SetValueless) section->SetValueless(edit.mark);
    return edit.kind == Kind::SetValueless || section->Delete(edit.key, edit.value.value_or(""));
  }
  CachedSection& section = FindOrAdd(edit.section);
  switch (edit.kind) {
    case Kind::Write:
      section.Write(edit.key, edit.value ? edit.value->c_str() : nullptr);
      break;
    case Kind::Append:
      section.Append(edit.key, edit.value.value_or(""));
      break;
    case Kind::Clear:
      section.Clear();
      break;
    default:
      break;
  }
  return true;
}

void Profile::TakeModesFrom(const Profile& other) {
  for (const auto& section : other.sections_) {
    if (!section.HasDuplicateKeys()) continue;
    if (CachedSection* same = Find(section.Name())) same->BeginDuplicateKeys();
  }
}

CachedSection* Profile::Find(std::string_view name) {
  const auto found = index_.find(ToLower(name));
  return found == index_.end() ? nullptr : found->second;
}

CachedSection& Profile::FindOrAdd(std::string_view name) {
  CachedSection* section = Find(name);
  return section ? *section : Add(name);
}

CachedSection& Profile::Add(std::string_view name) {
  CachedSection& section = sections_.emplace_back(name);
  index_.try_emplace(ToLower(name), &section);
  return section;
}

std::string Profile::SectionNames() const {
  std::string names;
  for (const auto& section : sections_) names += section.Name() + '\0';
  return names;
}

std::string Profile::KeyNames(const CachedSection& section) {
  std::string names;
  for (const auto& key : section.Keys()) {
    if (!key.IsComment()) names += key.name + '\0';
  }
  return names;
}

std::string Profile::Text(Style style) const {
  std::string text;
  for (const auto& section : sections_) {
    if (!text.empty()) text += "\r\n";
    text += "[" + section.Name() + "]\r\n";
    for (const auto& key : section.Keys()) text += LineOf(key, section, style) + "\r\n";
  }
  return text;
}

}  // namespace mw::ini
