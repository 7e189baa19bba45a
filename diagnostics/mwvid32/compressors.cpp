#include "diagnostics/mwvid32/compressors.h"

#include <vfw.h>

#include <algorithm>
#include <optional>
#include <string>

#include "diagnostics/mwvid32/avi_format.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::video {
namespace {

// Handlers up to this are numbers, not four characters.
constexpr DWORD kLastNumberedHandler = 256;
constexpr size_t kDriverPathSize = 128;

template <size_t Size>
std::string LowBytes(const WCHAR (&text)[Size]) {
  return std::string(text, std::find(text, text + Size, L'\0'));
}

bool Matches(DWORD handler, std::string_view wanted) {
  const std::string name = handler <= kLastNumberedHandler ? Format("%04lu", handler) : CodeText(handler);
  return EqualNoCase(name, wanted) || (EqualNoCase(name, "MRLE") && wanted == "RLE ");
}

// Empty when the compressor does not open.
std::optional<std::string> DescriptionOf(DWORD handler) {
  const HIC compressor = ICOpen(ICTYPE_VIDEO, handler, ICMODE_QUERY);
  if (!compressor) return std::nullopt;
  ICINFO details{.dwSize = sizeof details};
  ICGetInfo(compressor, &details, sizeof details);
  ICClose(compressor);
  return LowBytes(details.szDescription);
}

}  // namespace

Search FindCompressor(AviInformation& information) {
  for (DWORD index = 0;; ++index) {
    ICINFO listed{.dwSize = sizeof listed};
    if (!ICInfo(0, index, &listed)) return index == 0 ? Search::NoneInstalled : Search::NoneMatches;
    if (!Matches(listed.fccHandler, information.compressorText)) continue;

    const std::string path = LowBytes(listed.szDriver);
    const auto description = DescriptionOf(listed.fccHandler);
    if (!description) {
      CopyText(information.driverName, path);
      return Search::CannotOpen;
    }
    CopyText(information.driverPath, kDriverPathSize, path);
    if (EndsWithNoCase(path, ".DLL") || EndsWithNoCase(path, ".DRV"))
      CopyText(information.driverName, FileNameOf(path));
    CopyText(information.description, *description);
    return Search::Found;
  }
}

}  // namespace mw::video
