// mwgenc32: edits files such as CONFIG.SYS line by line, and records the edits in the fix log of a problem.
//
// Results are 1 or 0. A text that is handed out as char* is a copy, which the caller frees with FreeStringSlot.
// The members take char* for the texts that they only read, and none is a constant member, because fix libraries
// declare them so and bind them by those names. The suite's own callers also have constant forms, compiled into each.
// A comment, a line whose first word is REM, is found by no search and changed by no token operation.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "problems/model/problem.h"

#ifdef mwgenc32_EXPORTS
#define MWGENC32_CLASS MW_EXPORTED_CLASS
#else
#define MWGENC32_CLASS
#endif

#ifndef mwgenc32_EXPORTS
// The members that a caller reaches through a constant line or file change it no more than the constant forms say.
namespace mwgenc32 {
template <class Class>
Class* Mutable(const Class* object) {
  return const_cast<Class*>(object);  // NOLINT(cppcoreguidelines-pro-type-const-cast): read only, see above
}
}  // namespace mwgenc32
#endif

// The library's own work on the members of the classes below. It is a friend rather than a member, because a member of
// an exported class would be exported too, and a caller could come to depend on it.
struct AsciiEditing;

// A line's value is what follows the first key character after the key, or the whole line when the key is NULL or
// empty. Its tokens lie between separators, are never empty, and are counted from 1.
class MWGENC32_CLASS AsciiLine : public MW_ListElem {
 public:
  // Both append the new line to `owner`, unless that is NULL.
  AsciiLine(MW_List* owner, char* text);
  AsciiLine(MW_List* owner, AsciiLine* line);
  // A line owns its text, and is copied by the constructor above only.
  AsciiLine(const AsciiLine&) = delete;
  AsciiLine& operator=(const AsciiLine&) = delete;
  ~AsciiLine() override;

  int contains(char* text, short ignoreCase);

  // `noValue` tells whether the key is there without a key character, or with nothing after it.
  char* get_matching_token(char* key, char keyCharacter, char separator, int index, int& noValue, short ignoreCase);
  // The first token that contains `match`; the first of all when that is NULL or empty.
  char* get_matching_token(char* key, char keyCharacter, char* match, char separator, short ignoreKeyCase,
                           short ignoreMatchCase);

  // A rewritten value ends in a separator. Both answer 0, and change nothing, when there is no such token.
  int modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase);
  // In every token that contains `match`, replaces the whole token or else all from the match on.
  int modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
             short wholeToken);

  // The members written here are exported too, for callers that do not compile them.
  MWGENC32_CLASS short device() { return device_; }
  MWGENC32_CLASS short skip() { return comment_; }
  MWGENC32_CLASS int howbig() { return static_cast<int>(length_); }
  MWGENC32_CLASS char* get() { return text_ ? text_ : InText(""); }

#ifndef mwgenc32_EXPORTS
  // The same for the suite's own callers, with their constant texts and lines. Compiled into each; the library works
  // on the forms above only, which are those that fix libraries bind.
  AsciiLine(MW_List* owner, const char* text) : AsciiLine(owner, InText(text)) {}
  AsciiLine(MW_List* owner, const AsciiLine* line) : AsciiLine(owner, mwgenc32::Mutable(line)) {}
  int contains(const char* text, short ignoreCase) { return contains(InText(text), ignoreCase); }
  char* get_matching_token(const char* key, char keyCharacter, char separator, int index, int& noValue,
                           short ignoreCase) {
    return get_matching_token(InText(key), keyCharacter, separator, index, noValue, ignoreCase);
  }
  char* get_matching_token(const char* key, char keyCharacter, const char* match, char separator, short ignoreKeyCase,
                           short ignoreMatchCase) {
    return get_matching_token(InText(key), keyCharacter, InText(match), separator, ignoreKeyCase, ignoreMatchCase);
  }
  int modify(const char* key, char keyCharacter, int index, char separator, const char* newText, short ignoreCase) {
    return modify(InText(key), keyCharacter, index, separator, InText(newText), ignoreCase);
  }
  int modify(const char* key, char keyCharacter, const char* match, char separator, const char* newText,
             short ignoreCase, short wholeToken) {
    return modify(InText(key), keyCharacter, InText(match), separator, InText(newText), ignoreCase, wholeToken);
  }
  short device() const { return device_; }
  short skip() const { return comment_; }
  int howbig() const { return static_cast<int>(length_); }
  const char* get() const { return text_ ? text_ : ""; }
#endif

 private:
  friend struct AsciiLayout;
  friend struct AsciiEditing;

  // The members stand where the fix libraries, which make lines and compile the members above themselves, expect
  // them.
  char* text_ = nullptr;  // owned; NULL only until the constructor has set it
  uint32_t length_ = 0;
  short comment_ = 0;
  short device_ = 0;
};

// The lines of a file in memory, without the empty ones. Nothing but save and flush touches the file.
class MWGENC32_CLASS AsciiFile {
 public:
  // Takes the lines from `text`, or from the file when that is NULL; a file that cannot be read gives none.
  AsciiFile(char* path, char* text, int logging);
  AsciiFile(const AsciiFile&) = delete;
  AsciiFile& operator=(const AsciiFile&) = delete;
  ~AsciiFile();

  // The problem whose fix log receives the edits while logging is on.
  MWGENC32_CLASS void SetProblemElem(ProblemElem* problem) { problem_ = problem; }
  MWGENC32_CLASS void ResetProblemElem() { problem_ = nullptr; }

  int add_on_top(char* text);
  // Inserts beside the first line that contains the key; with a NULL key, after the last line that is no comment.
  int append(char* text, char* key, short ignoreCase, short before);
  int remove(char* key, short ignoreCase, short all);
  // Each comment is recorded as a removal.
  int remove_comments();
  // Recorded as the line's removal and its insertion beside the other, so that an undo can put it back.
  int move_line(char* text1, short ignoreCase1, char* text2, short ignoreCase2, short before);

  // Each rewrites the first line for which AsciiLine::modify succeeds: of those in which the key character follows the
  // key directly, or of those that contain the match.
  int modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase);
  int modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
             short wholeToken);

  // A line that contains both texts counts for the first only.
  int is_before(char* text1, short ignoreCase1, char* text2, short ignoreCase2);
  char* get_matching_line(char* key, short ignoreCase);
  // New lists of copies of the lines, which the caller frees with AsciiFileFreeList.
  MW_List* get_matching_lines(char* key, short ignoreCase, short firstOnly);
  MW_List* get_all_devices();
  int howbig();

  // Writes the lines to `path`, or to the file's own for NULL. After a failure the earlier file is whole. Refused when
  // there are no lines, and for the own file when it was there but could not be read.
  int save(char* path);
  // Empties the file, and forgets the lines, the messages and the problem. Refused for a file that could not be read.
  // The lines that it drops are recorded as removals.
  int flush();

  // A StringElem that describes each edit made while logging was on; NULL before the first.
  MWGENC32_CLASS MW_List* get_log_messages() { return messages_; }

#ifndef mwgenc32_EXPORTS
  // The same for the suite's own callers, as for AsciiLine.
  AsciiFile(const char* path, const char* text, int logging) : AsciiFile(InText(path), InText(text), logging) {}
  int add_on_top(const char* text) { return add_on_top(InText(text)); }
  int append(const char* text, const char* key, short ignoreCase, short before) {
    return append(InText(text), InText(key), ignoreCase, before);
  }
  int remove(const char* key, short ignoreCase, short all) { return remove(InText(key), ignoreCase, all); }
  int move_line(const char* text1, short ignoreCase1, const char* text2, short ignoreCase2, short before) {
    return move_line(InText(text1), ignoreCase1, InText(text2), ignoreCase2, before);
  }
  int modify(const char* key, char keyCharacter, int index, char separator, const char* newText, short ignoreCase) {
    return modify(InText(key), keyCharacter, index, separator, InText(newText), ignoreCase);
  }
  int modify(const char* key, char keyCharacter, const char* match, char separator, const char* newText,
             short ignoreCase, short wholeToken) {
    return modify(InText(key), keyCharacter, InText(match), separator, InText(newText), ignoreCase, wholeToken);
  }
  int is_before(const char* text1, short ignoreCase1, const char* text2, short ignoreCase2) {
    return is_before(InText(text1), ignoreCase1, InText(text2), ignoreCase2);
  }
  char* get_matching_line(const char* key, short ignoreCase) { return get_matching_line(InText(key), ignoreCase); }
  MW_List* get_matching_lines(const char* key, short ignoreCase, short firstOnly) {
    return get_matching_lines(InText(key), ignoreCase, firstOnly);
  }
  MW_List* get_all_devices() const { return mwgenc32::Mutable(this)->get_all_devices(); }
  int howbig() const { return mwgenc32::Mutable(this)->howbig(); }
  int save(const char* path) { return save(InText(path)); }
  int save(std::nullptr_t) { return save(static_cast<char*>(nullptr)); }
  MW_List* get_log_messages() const { return messages_; }
#endif

 private:
  friend struct AsciiLayout;
  friend struct AsciiEditing;

  // The members stand where the fix libraries, which make files on their stacks and compile the members above
  // themselves, expect them.
  char* path_ = nullptr;                     // owned; never NULL once made
  [[maybe_unused]] uint32_t loadTotal_ = 0;  // the length of the lines as they were read; nothing reads it
  [[maybe_unused]] uint32_t reserved_ = 0;
  // Owned, and never NULL once made. The members have no room for whether the file was there but could not be read:
  // the list keeps that, being of a class of this library's own.
  MW_List* lines_ = nullptr;
  MW_List* messages_ = nullptr;  // owned
  ProblemElem* problem_ = nullptr;
  int logging_ = 0;
};

#if defined(_WIN32)
// The places of the members, on which the fix libraries rely. GCC lays out a class that has no virtual base as a plain
// record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct AsciiLayout {
  static_assert(sizeof(AsciiLine) == 28 && offsetof(AsciiLine, text_) == 16 && offsetof(AsciiLine, length_) == 20 &&
                offsetof(AsciiLine, comment_) == 24 && offsetof(AsciiLine, device_) == 26);
  static_assert(sizeof(AsciiFile) == 28 && offsetof(AsciiFile, path_) == 0 && offsetof(AsciiFile, loadTotal_) == 4 &&
                offsetof(AsciiFile, reserved_) == 8 && offsetof(AsciiFile, lines_) == 12 &&
                offsetof(AsciiFile, messages_) == 16 && offsetof(AsciiFile, problem_) == 20 &&
                offsetof(AsciiFile, logging_) == 24);
};
#pragma GCC diagnostic pop
#endif

extern "C" {

// Answers 0.
int WINAPI AsciiFileFreeList(MW_List* lines);

// The same for fix scripts, with logging on. A NULL file, list or line gives 0 or NULL.
AsciiFile* WINAPI csx_OpenAsciiFile(const char* path);
int WINAPI csx_SaveAsciiFile(AsciiFile* file, const char* path);
int WINAPI csx_CloseAsciiFile(AsciiFile* file);
MW_List* WINAPI csx_GetMatchingLinesInAsciiFile(AsciiFile* file, const char* key, short ignoreCase, short firstOnly);
int WINAPI csx_GetNumInMwList(MW_List* lines);
AsciiLine* WINAPI csx_GetFirstLineInAsciiFile(MW_List* lines);
AsciiLine* WINAPI csx_GetNextLineInAsciiFile(MW_List* lines, AsciiLine* line);
const char* WINAPI csx_GetAsciiLineText(AsciiLine* line);
int WINAPI csx_DeleteMwList(MW_List* lines);
int WINAPI csx_RemoveLineFromAsciiFile(AsciiFile* file, const char* key, short ignoreCase, short all);
int WINAPI csx_AddLineOnTopOfAsciiFile(AsciiFile* file, const char* text);
int WINAPI csx_AppendLineInAsciiFile(AsciiFile* file, const char* text, const char* key, short ignoreCase,
                                     short before);

// Writes the file's messages to the text log of fixes; 0 when one could not be written.
int WINAPI csx_WriteOutAsciiFileLogMsgs(AsciiFile* file, DWORD context);

}  // extern "C"
