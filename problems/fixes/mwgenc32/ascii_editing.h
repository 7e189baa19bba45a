// The work behind the members of AsciiLine and AsciiFile, which is the library's own and is not exported with them.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "problems/fixes/mwgenc32/mwgenc32.h"

struct AsciiEditing {
  enum class Edit { InsertedBefore, InsertedAfter, Replaced, RemovedBefore, RemovedAfter, MovedBefore, MovedAfter };
  using LineTest = std::function<bool(AsciiLine&)>;

  // Sets the flags too. Throws std::bad_alloc when memory is short, and keeps the earlier text then.
  static void SetText(AsciiLine& line, const char* text);

  static AsciiLine* Find(const AsciiFile& file, const char* text, short ignoreCase);
  static MW_List* CopyLines(const AsciiFile& file, const LineTest& wanted, bool firstOnly);
  static int Insert(AsciiFile& file, const char* text, AsciiLine* neighbour, bool before);
  // A removal, and the neighbour that it is recorded against.
  static std::pair<Edit, const char*> RemovalOf(const AsciiFile& file, AsciiLine* line);
  static void Remove(AsciiFile& file, AsciiLine* line);
  static int RewriteFirst(AsciiFile& file, const LineTest& rewrite);
  // Logs the edit in the problem's fix log, and describes it in the messages.
  static void Record(AsciiFile& file, Edit edit, const char* first, const char* second);
  static void Log(const AsciiFile& file, Edit edit, const char* first, const char* second);
  static void Describe(AsciiFile& file, Edit edit, const char* first, const char* second);
  static int Write(const AsciiFile& file, const std::string& path, const std::string& content);
  // The file was there, but could not be read.
  static bool Unreadable(const AsciiFile& file);
};
