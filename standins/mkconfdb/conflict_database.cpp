// Fills in the checksums and scrambles the entries.
#include "standins/mkconfdb/conflict_database.h"

#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mwutilex/mwutilex.h"
#include "problems/fixes/mwconflc/mwconflc.h"
#include "support/file.h"
#include "support/text.h"

namespace {

std::string Scrambled(std::string_view plain) {
  std::string text(mw::Trim(plain));
  mw_tcsSimpleEncrypt(text.data());
  return text;
}

bool FillInChecksums(std::string& line) {
  for (size_t open = line.find('{'); open != line.npos; open = line.find('{')) {
    const size_t close = line.find('}', open);
    if (close == line.npos) return false;
    const std::string path = line.substr(open + 1, close - open - 1);
    if (!mw::IsFile(path)) return false;
    line.replace(open, close - open + 1, std::to_string(mwGetCRC(path.c_str())));
  }
  return true;
}

}  // namespace

std::optional<std::string> MakeConflictDatabase(std::string_view entries) {
  std::string database = "[" + Scrambled(kConflictSection) + "]\r\n";
  for (const std::string_view entry : mw::SplitLines(entries)) {
    std::string line(mw::Trim(entry));
    if (line.empty()) continue;
    const size_t equals = FillInChecksums(line) ? line.find('=') : line.npos;
    if (equals == line.npos) return std::nullopt;
    database += Scrambled(line.substr(0, equals)) + "=" + Scrambled(line.substr(equals + 1)) + "\r\n";
  }
  return database;
}
