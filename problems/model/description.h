// The reader of a problem's description resource. problem_description.rh writes one; docs/formats.md gives the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An export of a library that is named without path and extension.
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

// Nothing when the bytes are cut short, a marker is out of place, a solution or a condition stands under no cause, or
// a library's name holds a path.
std::optional<ProblemDescription> ParseProblemDescription(std::string_view bytes);

// Replaces "%1" to "%9" by the values. A placeholder without a value stays as it is.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);
