// The description resource of a problem (type 300, named by the problem's id) in the library whose check finds it: its
// title, causes, solutions with their fixes, and the text shown after a fix.
//
//   title, u16 0
//   u16 0x22C4, u32 count, for each cause: text, u32 number
//   u16 0x22C5, for each condition: u16 cause number, export, library
//   u16 0x22C6, for each solution: u16 cause number, text, u16 kind, export, library
//   u16 0x22C7, u16 0x22C8, u16 100, text after a fix, u16 0, u16 0x22C9
//
// Texts end with a NUL, numbers are little-endian and unaligned. A kind of 100 is a fix that AutoFix may run, 50 one
// that only Manual Fix runs, and 0 advice, whose names are empty. A cause with conditions is shown only while each
// condition entry answers 1. A library is named without path and extension.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An export of a library.
struct EntryName {
  std::string function;
  std::string library;
};

enum class FixKind { Advice, Manual, Automatic };

struct CauseDescription {
  int number = 0;
  std::string text;
  std::vector<EntryName> conditions;
};

struct SolutionDescription {
  int causeNumber = 0;
  std::string text;
  FixKind kind = FixKind::Advice;
  EntryName fix;
};

struct ProblemDescription {
  std::string title;
  std::vector<CauseDescription> causes;
  std::vector<SolutionDescription> solutions;
  std::string fixedText;
};

// The bytes of the problem's description in `library`, or else in whichever loaded library has one; empty when none
// has. Valid while that library is loaded.
std::string_view DescriptionBytes(HMODULE library, int problemId);

// Nothing when the bytes are cut short or a marker is out of place, a condition or a solution names a cause that is
// not there, or a library is named with a path.
std::optional<ProblemDescription> ParseDescription(std::string_view bytes);

// Replaces "%1" to "%9" by the values; a placeholder without a value stays.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);
