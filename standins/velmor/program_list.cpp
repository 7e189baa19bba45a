// Storing the list of programs, and finding the users of a file in it.
#include "standins/velmor/program_list.h"

#include <cstdlib>

#include "support/file.h"
#include "support/path.h"
#include "support/shared_files.h"
#include "support/text.h"

namespace velmor {
namespace {

constexpr std::string_view kFirstLine = "VELMOR 1";
constexpr size_t kFirstLibraryField = 2;

// In the order in which the loader looks.
std::vector<std::string> SearchFolders(const std::string& program) {
  std::vector<std::string> folders{std::string(mw::FolderOf(program)), mw::SystemFolder(), mw::WindowsFolder()};
  for (const std::string_view folder : mw::Split(mw::TextOf(getenv("PATH")), ';')) folders.emplace_back(folder);
  return folders;
}

// A path on another machine keeps its own form.
std::string KeyOf(const std::string& path) {
  std::string key = mw::FileKey(path);
  return key.empty() ? mw::FoldCase(path) : key;
}

// `file` by its KeyOf, and `name` its long file name.
bool WouldLoad(const std::string& program, const std::string& file, std::string_view name) {
  for (const std::string& folder : SearchFolders(program)) {
    const std::string candidate = mw::JoinPath(folder, name);
    if (KeyOf(candidate) == file) return true;
    if (mw::IsFile(candidate)) return false;
  }
  return false;
}

}  // namespace

std::optional<ProgramList> ProgramList::Load(const std::string& path) {
  const std::string text = mw::ReadWholeFile(path).value_or("");
  const auto lines = mw::SplitLines(text);
  if (lines.empty() || lines.front() != kFirstLine) return std::nullopt;
  ProgramList list;
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    const auto fields = mw::Split(*line, '|');
    if (fields.size() < kFirstLibraryField) return std::nullopt;
    list.Add({std::string(fields[0]), std::string(fields[1]), {fields.begin() + kFirstLibraryField, fields.end()}});
  }
  return list;
}

bool ProgramList::Save(const std::string& path) const {
  std::string text = std::string(kFirstLine) + "\r\n";
  for (const Program& program : programs_) {
    text += program.path + "|" + program.stamp;
    for (const std::string& library : program.libraries) text += "|" + library;
    text += "\r\n";
  }
  return mw::SaveFile(path, text);
}

void ProgramList::Add(Program program) {
  byPath_[mw::FoldCase(program.path)] = programs_.size();
  for (const std::string& library : program.libraries) byLibrary_.emplace(mw::FoldCase(library), programs_.size());
  programs_.push_back(std::move(program));
}

const Program* ProgramList::Find(const std::string& path) const {
  const auto found = byPath_.find(mw::FoldCase(path));
  return found != byPath_.end() ? &programs_[found->second] : nullptr;
}

std::vector<std::string> ProgramList::UsersOf(const std::string& file) const {
  std::vector<std::string> users;
  // Named as the caller names it: by its long or its 8.3 name, with either slash, in any case.
  const std::string key = KeyOf(file);
  const std::string name(mw::FileNameOf(mw::LongPath(mw::FullPath(mw::ReplaceAll(mw::Trim(file, " "), "/", "\\")))));
  const auto [first, last] = byLibrary_.equal_range(mw::FoldCase(name));
  for (auto importer = first; importer != last; ++importer) {
    const std::string& program = programs_[importer->second].path;
    const bool isRepeat = !users.empty() && users.back() == program;
    if (!isRepeat && mw::IsFile(program) && WouldLoad(program, key, name)) users.push_back(program);
  }
  return users;
}

}  // namespace velmor
