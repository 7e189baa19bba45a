// Rewrites a file round after round, as a fix or an INI write-back does, until it is killed or has done its rounds.
//
//   edit_in_rounds ini PATH ROUNDS     sets "last" and "n" of [round] to the next round, and writes the file back
//   edit_in_rounds lines PATH ROUNDS   puts "REM <next round>" on top of the file's lines, and saves it
//
// The next round follows from what the file holds, so that a run that takes up a killed one goes on where it stopped.
// ROUNDS 0 goes on for ever. The exit code is 1 when a round could not be written.
#include <cstdlib>
#include <string>

#include "common/mwini32/mwini32.h"
#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "support/command_line.h"
#include "support/file.h"

namespace {

bool IniRound(const char* path) {
  const std::string round = std::to_string(mwGetProfileInt("round", "n", 0, path) + 1);
  return mwWriteProfileString("round", "last", round.c_str(), path) &&
         mwWriteProfileString("round", "n", round.c_str(), path) &&
         mwWriteProfileString(nullptr, nullptr, nullptr, path);
}

bool LinesRound(const char* path) {
  AsciiFile* file = csx_OpenAsciiFile(path);
  if (!file) return false;
  // Read after the editor has opened the file, which puts back what a killed save left.
  const std::string text = mw::ReadWholeFile(path).value_or("");
  const int round = text.starts_with("REM ") ? std::atoi(text.c_str() + 4) : 0;
  const bool saved = csx_AddLineOnTopOfAsciiFile(file, ("REM " + std::to_string(round + 1)).c_str()) &&
                     csx_SaveAsciiFile(file, nullptr);
  csx_CloseAsciiFile(file);
  return saved;
}

}  // namespace

int main() {
  const auto arguments = mw::OwnArguments();
  if (arguments.size() != 3) return 2;
  const bool ini = arguments[0] == "ini";
  const int rounds = std::atoi(arguments[2].c_str());
  for (int done = 0; rounds == 0 || done < rounds; ++done) {
    if (!(ini ? IniRound(arguments[1].c_str()) : LinesRound(arguments[1].c_str()))) return 1;
  }
  return 0;
}
