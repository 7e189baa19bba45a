#include "diagnostics/mmcheck/support_files.h"

#include <algorithm>

#include "interfaces/mwutil32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mmcheck {
namespace {

constexpr std::string_view kKinds[] = {"APM", "DISP", "FIN", "MMX"};
constexpr size_t kLocationWidth = 127;

// Empty when there is none.
std::string SupportFolder(const std::string& kind) {
  if (char product[MAX_PATH]; GetProductDirectory(product, sizeof product)) {
    // Callers find vfw.vid and the locator through the current folder afterwards.
    SetCurrentDirectoryA(ModuleFolder(GetModuleHandleA("mwmpeg.dll")).c_str());
    if (IsFolder(JoinPath(product, kind))) return WithBackslash(product);
  }
  if (std::ranges::count(kKinds, ToUpper(kind)) == 0) return {};
  const std::string location = ReadIniString(GetLocationsIniPath(1), "Locations", kind).substr(0, kLocationWidth);
  return location.substr(0, location.rfind('\\') + 1);
}

}  // namespace

ScriptFile SupportFile(std::string_view relativePath) {
  const std::string folder = SupportFolder("MMX");
  return ScriptFile(folder.empty() ? "" : JoinPath(folder, relativePath));
}

ScriptFile WindowsIniFile(std::string_view name) { return ScriptFile(JoinPath(WindowsFolder(), name)); }

}  // namespace mw::mmcheck

int getSupportFilePath32(const char* kind, char* buffer, int length) {
  if (!kind || !buffer || length <= 0) return -1;
  const std::string folder = mw::Guarded({}, [&] { return mw::mmcheck::SupportFolder(kind); });
  if (!folder.empty() && mw::CopyText(buffer, length, folder)) return 0;
  buffer[0] = '\0';
  return -1;
}
