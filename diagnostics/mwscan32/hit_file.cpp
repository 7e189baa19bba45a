#include "diagnostics/mwscan32/hit_file.h"

#include "common/mwini32/mwini32.h"
#include "interfaces/mwutil32.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::scan {

HitFile::HitFile(const char* iniName) {
  char product[MAX_PATH];
  if (!GetProductDirectory(product, sizeof product)) return;
  path_ = JoinPath(product, iniName ? iniName : "mwscan32.ini");
  sound_ = mwBeginFastProfile(path_.c_str()) != nullptr;
}

void HitFile::Clear(const ScanNode& node) { Write(node, nullptr, nullptr); }

void HitFile::Add(ScanNode& node, const ScanHit& hit) {
  std::string line = hit.inStartMenuWalk ? "1" : "0";
  for (const char* text : {hit.path, hit.target, hit.name}) line.append(" ").append(TextOf(text).empty() ? "*" : text);
  Write(node, std::to_string(node.count++).c_str(), line.c_str());
}

bool HitFile::Close() const {
  // Dropping the file from the cache also ends the fast mode, so that the next scan sees what others have written.
  return mwGetProfileInt(nullptr, nullptr, TRUE, path_.c_str()) && sound_;
}

void HitFile::Write(const ScanNode& node, const char* key, const char* value) {
  const char* section = node.text[0] == '.' ? node.text + 1 : node.text;
  sound_ = sound_ && mwWriteProfileString(section, key, value, path_.c_str());
}

}  // namespace mw::scan
