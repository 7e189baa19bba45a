// A file as a list of lines: loading, editing, recording the edits, and saving.
#include <memory>
#include <new>
#include <utility>

#include "interfaces/mwputl32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/mwgenc32/ascii_editing.h"
#include "problems/fixes/mwgenc32/line_text.h"
#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

// The strings, and the codes in the fix log, are in the order of AsciiEditing::Edit. The log has no code for a move,
// and records it as a removal and an insertion.
constexpr UINT kFirstEditString = 1001;
constexpr FixOperationCode kEditCodes[] = {kOpLineInsertedBefore, kOpLineInsertedAfter, kOpLineReplaced,
                                           kOpLineRemovedBefore, kOpLineRemovedAfter};

AsciiLine* AsLine(MW_ListElem* element) { return static_cast<AsciiLine*>(element); }

const char* TextOfLine(MW_ListElem* line) { return line ? AsLine(line)->get() : ""; }

bool IsMissing(const std::string& path) { return !mw::AttributesOf(path) && mw::LastErrorIsNotFound(); }

// The lines of a file, which remember whether it was there but could not be read: they then lack what it holds.
class FileLines : public MW_List {
 public:
  explicit FileLines(bool unreadable) : unreadable_(unreadable) {}
  bool Unreadable() const { return unreadable_; }

 private:
  bool unreadable_;
};

// One spelling for the long and the short name of an existing file.
std::string ShortPath(const std::string& path) {
  const std::string full = mw::FullPath(path);
  char shortened[MAX_PATH];
  const DWORD length = GetShortPathNameA(full.c_str(), shortened, sizeof shortened);
  return length > 0 && length < sizeof shortened ? shortened : full;
}

using Edit = AsciiEditing::Edit;

}  // namespace

// The members are set only once all is made, because no destructor runs after a constructor that throws.
AsciiFile::AsciiFile(char* path, char* text, int logging) : logging_(logging) {
  const std::string name(mw::TextOf(path));
  if (!name.empty()) mw::RecoverReplacement(name);  // a killed save may have left the path empty
  char* read = text ? nullptr : ReadWholeTextFile(path);
  const mw::ScopeExit release([read] { FreeWholeTextFile(read); });
  auto lines = std::make_unique<FileLines>(!text && !read && !IsMissing(name));
  uint32_t loadTotal = 0;
  for (const std::string& line : mwgenc::SplitLines(mw::TextOf(text ? text : read))) {
    new AsciiLine(lines.get(), InText(line.c_str()));
    loadTotal += static_cast<uint32_t>(line.size());
  }
  mw::Malloced<char> ownPath(NewOwnedString(name.c_str()));
  if (!ownPath) throw std::bad_alloc();
  path_ = ownPath.release();
  loadTotal_ = loadTotal;
  lines_ = lines.release();
}

AsciiFile::~AsciiFile() {
  DeleteList(&lines_);
  DeleteList(&messages_);
  FreeOwnedString(path_);
}

int AsciiFile::add_on_top(char* text) { return AsciiEditing::Insert(*this, text, AsLine(lines_->get_first()), true); }

int AsciiFile::append(char* text, char* key, short ignoreCase, short before) {
  if (lines_->list_empty()) return add_on_top(text);
  if (key) {
    AsciiLine* neighbour = AsciiEditing::Find(*this, key, ignoreCase);
    return neighbour && AsciiEditing::Insert(*this, text, neighbour, before);
  }
  AsciiLine* lastCommand = nullptr;
  for (AsciiLine* line = AsLine(lines_->get_first()); line; line = AsLine(lines_->get_next(line))) {
    if (!line->skip()) lastCommand = line;
  }
  return lastCommand ? AsciiEditing::Insert(*this, text, lastCommand, false) : add_on_top(text);
}

int AsciiFile::remove(char* key, short ignoreCase, short all) {
  return mw::Guarded(false, [&] {
    bool removed = false;
    for (AsciiLine* line : ElementsOf<AsciiLine>(lines_)) {
      if (!line->contains(key, ignoreCase)) continue;
      AsciiEditing::Remove(*this, line);
      removed = true;
      if (!all) break;
    }
    return removed;
  });
}

int AsciiFile::remove_comments() {
  return mw::Guarded(false, [&] {
    const unsigned long countBefore = lines_->get_num();
    for (AsciiLine* line : ElementsOf<AsciiLine>(lines_)) {
      if (line->skip()) AsciiEditing::Remove(*this, line);
    }
    return lines_->get_num() < countBefore;
  });
}

int AsciiFile::move_line(char* text1, short ignoreCase1, char* text2, short ignoreCase2, short before) {
  AsciiLine* line = AsciiEditing::Find(*this, text1, ignoreCase1);
  AsciiLine* neighbour = AsciiEditing::Find(*this, text2, ignoreCase2);
  if (!line || !neighbour || line == neighbour) return 0;
  const Edit move = before ? Edit::MovedBefore : Edit::MovedAfter;
  const auto [removal, earlierNeighbour] = AsciiEditing::RemovalOf(*this, line);
  AsciiEditing::Log(*this, removal, line->get(), earlierNeighbour);
  AsciiEditing::Log(*this, before ? Edit::InsertedBefore : Edit::InsertedAfter, line->get(), neighbour->get());
  AsciiEditing::Describe(*this, move, line->get(), neighbour->get());
  lines_->extract(line);
  return before ? lines_->insert_before(neighbour, line) : lines_->insert_after(neighbour, line);
}

int AsciiFile::modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase) {
  return mw::Guarded(0, [&] {
    const std::string keyAndCharacter = std::string(mw::TextOf(key)) + keyCharacter;
    return AsciiEditing::RewriteFirst(*this, [&](AsciiLine& line) {
      return line.contains(InText(keyAndCharacter.c_str()), ignoreCase) &&
             line.modify(key, keyCharacter, index, separator, newText, ignoreCase);
    });
  });
}

int AsciiFile::modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
                      short wholeToken) {
  return mw::Guarded(0, [&] {
    return AsciiEditing::RewriteFirst(*this, [&](AsciiLine& line) {
      return line.modify(key, keyCharacter, match, separator, newText, ignoreCase, wholeToken);
    });
  });
}

int AsciiFile::is_before(char* text1, short ignoreCase1, char* text2, short ignoreCase2) {
  bool firstSeen = false;
  for (AsciiLine* line = AsLine(lines_->get_first()); line; line = AsLine(lines_->get_next(line))) {
    if (line->contains(text1, ignoreCase1)) {
      firstSeen = true;
    } else if (line->contains(text2, ignoreCase2)) {
      return firstSeen;
    }
  }
  return 0;
}

char* AsciiFile::get_matching_line(char* key, short ignoreCase) {
  AsciiLine* line = AsciiEditing::Find(*this, key, ignoreCase);
  return line ? NewOwnedString(line->get()) : nullptr;
}

MW_List* AsciiFile::get_matching_lines(char* key, short ignoreCase, short firstOnly) {
  return AsciiEditing::CopyLines(
      *this, [key, ignoreCase](AsciiLine& line) { return line.contains(key, ignoreCase); }, firstOnly);
}

MW_List* AsciiFile::get_all_devices() {
  return AsciiEditing::CopyLines(
      *this, [](AsciiLine& line) { return line.device(); }, false);
}

int AsciiFile::howbig() {
  int total = 0;
  for (MW_ListElem* line = lines_->get_first(); line; line = lines_->get_next(line)) total += AsLine(line)->howbig();
  return total;
}

int AsciiFile::save(char* path) {
  return mw::Guarded(false, [&] {
    std::string content;
    for (AsciiLine* line : ElementsOf<AsciiLine>(lines_)) content.append(line->get()).append("\r\n");
    return !content.empty() && AsciiEditing::Write(*this, path ? path : path_, content);
  });
}

int AsciiFile::flush() {
  // Recorded as the removal of every line from the first on, before the file changes, so that it can be put back.
  for (MW_ListElem* line = lines_->get_first(); line; line = lines_->get_next(line)) {
    AsciiEditing::Log(*this, Edit::RemovedBefore, AsLine(line)->get(), TextOfLine(lines_->get_next(line)));
  }
  if (!AsciiEditing::Write(*this, path_, "")) return 0;
  while (MW_ListElem* line = lines_->get_first()) delete lines_->extract(line);
  DeleteList(&messages_);
  ResetProblemElem();
  return 1;
}

AsciiLine* AsciiEditing::Find(const AsciiFile& file, const char* text, short ignoreCase) {
  AsciiLine* line = AsLine(file.lines_->get_first());
  while (line && !line->contains(InText(text), ignoreCase)) line = AsLine(file.lines_->get_next(line));
  return line;
}

MW_List* AsciiEditing::CopyLines(const AsciiFile& file, const LineTest& wanted, bool firstOnly) {
  return mw::Guarded(nullptr, [&] {
    auto copies = std::make_unique<MW_List>();
    for (AsciiLine* line : ElementsOf<AsciiLine>(file.lines_)) {
      if (!wanted(*line)) continue;
      new AsciiLine(copies.get(), line);
      if (firstOnly) break;
    }
    return copies.release();
  });
}

int AsciiEditing::Insert(AsciiFile& file, const char* text, AsciiLine* neighbour, bool before) {
  if (mw::TextOf(text).empty()) return 0;
  return mw::Guarded(0, [&] {
    auto* line = new AsciiLine(nullptr, InText(text));
    Record(file, before ? Edit::InsertedBefore : Edit::InsertedAfter, text, TextOfLine(neighbour));
    return before ? file.lines_->insert_before(neighbour, line) : file.lines_->insert_after(neighbour, line);
  });
}

std::pair<Edit, const char*> AsciiEditing::RemovalOf(const AsciiFile& file, AsciiLine* line) {
  if (MW_ListElem* previous = file.lines_->get_prev(line)) return {Edit::RemovedAfter, TextOfLine(previous)};
  return {Edit::RemovedBefore, TextOfLine(file.lines_->get_next(line))};
}

void AsciiEditing::Remove(AsciiFile& file, AsciiLine* line) {
  const auto [removal, neighbour] = RemovalOf(file, line);
  Record(file, removal, line->get(), neighbour);
  delete file.lines_->extract(line);
}

int AsciiEditing::RewriteFirst(AsciiFile& file, const LineTest& rewrite) {
  for (AsciiLine* line : ElementsOf<AsciiLine>(file.lines_)) {
    const std::string oldText = line->get();
    if (rewrite(*line)) {
      Record(file, Edit::Replaced, oldText.c_str(), line->get());
      return 1;
    }
  }
  return 0;
}

void AsciiEditing::Record(AsciiFile& file, Edit edit, const char* first, const char* second) {
  Log(file, edit, first, second);
  Describe(file, edit, first, second);
}

void AsciiEditing::Log(const AsciiFile& file, Edit edit, const char* first, const char* second) {
  const auto index = static_cast<size_t>(edit);
  if (file.logging_ && *file.path_ && file.problem_ && index < std::size(kEditCodes)) {
    file.problem_->LogFixOperation(kEditCodes[index], 1, first, second, file.path_, nullptr);
  }
}

void AsciiEditing::Describe(AsciiFile& file, Edit edit, const char* first, const char* second) {
  if (!file.logging_ || !*file.path_) return;
  const auto index = static_cast<size_t>(edit);
  mw::Guarded([&] {
    const std::string format = mw::LoadText(kFirstEditString + index);
    if (!file.messages_) file.messages_ = new MW_List;
    new StringElem(file.messages_, mw::Format(format.c_str(), first, second, file.path_).c_str());
  });
}

int AsciiEditing::Write(const AsciiFile& file, const std::string& path, const std::string& content) {
  return mw::Guarded(false, [&] {
    // The lines in memory lack all that the file holds.
    const bool wouldLoseLines = Unreadable(file) && mw::SameName(ShortPath(path), ShortPath(file.path_));
    return !path.empty() && !wouldLoseLines && mw::SaveFile(path, content);
  });
}

bool AsciiEditing::Unreadable(const AsciiFile& file) {
  const auto* lines = dynamic_cast<const FileLines*>(file.lines_);
  return lines && lines->Unreadable();
}
