// Parsing and editing the lines of an INI file.
#include "undo/engine/restore/ini_text.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "undo/engine/snapshot/ini_snapshot.h"

namespace undo {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

std::string EntryKey(const IniEntryName& name) {
  const std::string key = mw::FoldCase(name.key);
  return IsDriverLine(name.section, name.key) ? key + "=" + mw::FoldCase(name.value) : key;
}

std::string_view RawValueOf(std::string_view line) { return mw::Trim(line.substr(line.find('=') + 1)); }

// Quotes keep what reading would otherwise strip.
std::string AsWritten(std::string_view value, bool wasQuoted) {
  const bool needsQuotes = wasQuoted || mw::Trim(value) != value || WithoutQuotes(value) != value;
  return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Windows 9x keeps INI files in memory, and would write its copy over ours.
void FlushProfileCache(const std::string& path) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); }

}  // namespace

IniText::IniText(std::string_view text) {
  Section* section = nullptr;
  std::string_view sectionName;
  while (!text.empty()) {
    const std::string_view whole = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
    text.remove_prefix(whole.size());
    const Line line = lines_.emplace(lines_.end(), whole);

    const std::string_view content = mw::Trim(whole);
    const size_t equals = content.find('=');
    if (content.starts_with('[')) {
      sectionName = mw::Trim(content.substr(1, content.rfind(']') - 1));
      section = &AddHeading(sectionName, line);
    } else if (section != nullptr && equals != content.npos && !content.starts_with(';')) {
      section->entries.emplace(EntryKey({sectionName, mw::Trim(content.substr(0, equals)), RawValueOf(content)}), line);
      if (section->headings.size() == 1) section->last = line;
    }
  }
}

std::optional<IniText> IniText::Load(const std::string& path) {
  if (!mw::PathExists(path)) return IniText("");
  FlushProfileCache(path);
  const auto text = mw::ReadWholeFile(path);
  if (!text || text->find('\0') != std::string::npos) return std::nullopt;
  return IniText(*text);
}

bool IniText::Save(const std::string& path) const {
  std::string text;
  for (const std::string& line : lines_) text += line;

  const DWORD attributes = mw::AttributesOf(path).value_or(0);
  const bool isReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (isReadOnly) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  const bool saved = mw::CreateFolders(std::string(mw::FolderOf(path))) && mw::SaveFile(path, text);
  if (isReadOnly) SetFileAttributesA(path.c_str(), attributes);
  FlushProfileCache(path);
  return saved;
}

bool IniText::HasSection(std::string_view name) const { return sections_.contains(mw::FoldCase(name)); }

void IniText::AddSection(std::string_view name) {
  if (!HasSection(name)) AddHeading(name, InsertBefore(lines_.end(), "[" + std::string(name) + "]"));
}

bool IniText::RemoveSection(std::string_view name) {
  const auto section = sections_.find(mw::FoldCase(name));
  if (section == sections_.end()) return true;
  if (!section->second.entries.empty()) return false;
  for (const Line heading : section->second.headings) heading->clear();
  sections_.erase(section);
  return true;
}

std::optional<std::string> IniText::Value(const IniEntryName& name) const {
  const auto line = Find(name);
  if (!line) return std::nullopt;
  const std::string_view value = RawValueOf(**line);
  return std::string(IsDriverLine(name.section, name.key) ? value : WithoutQuotes(value));
}

void IniText::SetValue(const IniEntryName& name, std::string_view value) {
  const bool isDriver = IsDriverLine(name.section, name.key);
  if (const auto line = Find(name)) {
    std::string& text = **line;
    const std::string_view old = RawValueOf(text);
    const size_t start = old.empty() ? text.find('=') + 1 : old.data() - text.data();
    text.replace(start, old.size(), isDriver ? std::string(value) : AsWritten(value, WithoutQuotes(old) != old));
    return;
  }
  AddSection(name.section);
  Section& section = sections_.at(mw::FoldCase(name.section));
  const std::string written = isDriver ? std::string(value) : AsWritten(value, false);
  section.last = InsertBefore(std::next(section.last), std::string(name.key) + "=" + written);
  section.entries.emplace(EntryKey({name.section, name.key, value}), section.last);
}

void IniText::RemoveEntry(const IniEntryName& name) {
  if (const auto line = Find(name)) {
    auto& entries = sections_.at(mw::FoldCase(name.section)).entries;
    entries.erase(entries.lower_bound(EntryKey(name)));
    (*line)->clear();
  }
}

IniText::Section& IniText::AddHeading(std::string_view name, Line line) {
  Section& section = sections_[mw::FoldCase(name)];
  if (section.headings.empty()) section.last = line;
  section.headings.push_back(line);
  return section;
}

IniText::Line IniText::InsertBefore(Line place, const std::string& text) {
  // The file's last line may lack its line break.
  if (place == lines_.end() && !lines_.empty() && !lines_.back().empty() && !lines_.back().ends_with('\n')) {
    lines_.back() += kLineBreak;
  }
  return lines_.insert(place, text + std::string(kLineBreak));
}

std::optional<IniText::Line> IniText::Find(const IniEntryName& name) const {
  const auto section = sections_.find(mw::FoldCase(name.section));
  if (section == sections_.end()) return std::nullopt;
  const std::string key = EntryKey(name);
  const auto first = section->second.entries.lower_bound(key);
  if (first == section->second.entries.end() || first->first != key) return std::nullopt;
  return first->second;
}

}  // namespace undo
