// The text of the tags that the HTML writer writes.
#include "pages/dlhtml/tags.h"

#include <windows.h>

#include <vector>

#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestBodyColor = 99;
constexpr size_t kLongestButtonFormat = 199;
constexpr int kDefaultCommandId = 200;
constexpr char kDefaultButtonFormat[] = "Font:Arial;size:15;Underline:1;Color:#0000ff;";

std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

std::string ParamTag(std::string_view name, std::string_view value) {
  return std::string("<PARAM NAME=").append(name).append(" VALUE=").append(value).append(">\r\n");
}

std::string CommandItems(const ButtonPlace& place, const std::string& command) {
  return Format("Command:%s;CommandID:%d;", command.c_str(), place.commandId ? place.commandId : kDefaultCommandId);
}

std::string PositionItems(const ButtonPlace& place) { return Format("XPos:%d;YPos:%d;", place.x, place.y); }

// The bitmap's name without its opening quote and its extension, the counter, and a semicolon.
std::string TextButtonCommand(const HtmlSettings& settings, const TextButton& button) {
  const std::string bitmap = button.text.empty() ? Quoted(button.bitmap) : settings.Value("BBITMAP");
  if (bitmap.empty()) {
    return RefuseTag("Error getting string from ini file AddButtonWithText(HANDLE,char *,char *,int,int)");
  }
  const size_t stop = bitmap.find('.');
  if (stop == bitmap.npos) {
    return RefuseTag("Error(PTEMP) getting string from ini file AddButtonWithText(HANDLE,char *,char *,int,int)");
  }
  std::string command = bitmap.substr(0, stop).erase(0, 1);
  if (button.counter) command += std::to_string((*button.counter)++);
  return command + ";";
}

}  // namespace

std::string RefuseTag(const char* reason) {
  OutputDebugStringA(reason);
  return "";
}

std::string PageHead(const HtmlSettings& settings) {
  const std::string color = settings.Value("BodyColor", "#a4bCe4", kLongestBodyColor);
  return "\r\n<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY BGCOLOR=" + Quoted(color) + ">\r\n\r\n";
}

std::string ObjectTag(const HtmlSettings& settings, int width, int height) {
  const std::pair<const char*, int> attributes[] = {
      {"ID", 0}, {"TYPE", 0}, {"classid", 0}, {"WIDTH", width}, {"HEIGHT", height}};
  std::vector<std::string> items;
  bool hasValue = false;
  for (const auto& [key, given] : attributes) {
    const std::string value = given ? std::to_string(given) : settings.Value(key);
    hasValue |= !value.empty();
    items.push_back(key + ("=" + value));
  }
  if (!hasValue) return RefuseTag("Error Getting strings from ini file BuildObjectHTML(HANDLE hFile)");
  return "<OBJECT " + Join(items, "\r\n") + ">\r\n\r\n";
}

std::string ParamTags(const HtmlSettings& settings, std::string_view pageLibrary, const char* givenBitmap) {
  const std::string bitmapParam = settings.Value("PARAMNAME");
  const std::string bitmap =
      givenBitmap ? std::string(TextOf(givenBitmap).substr(0, kLongestHtmlSetting)) : settings.Value("BBITMAP");
  const std::string siteParam = settings.Value("IMAGESITE");
  const std::string libraryParam = settings.Value("InProcDLL");
  if (bitmapParam.empty() && bitmap.empty() && siteParam.empty() && libraryParam.empty()) {
    return RefuseTag("Error retrieving strings from ini file BuildParamHTML(HANDLE hFile)");
  }
  std::string tags = ParamTag(Quoted("DefTargetFrame"), Quoted("Desktop"));
  tags += ParamTag(Quoted("InstDirRegKey"), Quoted("SOFTWARE\\Dynalith Inc\\Installed\\Dynalith Mendwell"));
  tags += ParamTag(bitmapParam, bitmap) + "\r\n";
  tags += ParamTag(siteParam, Quoted(settings.HelpMoniker())) + "\r\n";
  return tags + ParamTag(libraryParam, pageLibrary) + "\r\n";
}

std::string ImageButtonTag(const ButtonPlace& place, std::string_view image, std::string_view command,
                           bool isBackground) {
  std::string items = CommandItems(place, std::string(command)) + PositionItems(place);
  items.append("ImageName:").append(image).append(isBackground ? ";BackgroundImage:1" : ";");
  return ParamTag(Quoted(place.name), Quoted(items));
}

std::string TextButtonTags(const HtmlSettings& settings, const TextButton& button) {
  const std::string command = TextButtonCommand(settings, button);
  if (command.empty()) return "";
  const std::string name = Quoted(button.place.name);
  std::string items =
      CommandItems(button.place, command) + "ImageName:NULL;" + button.sizeItems + PositionItems(button.place);
  if (button.text.empty()) return ParamTag(name, Quoted(button.isCheckBox ? items + "AutoCheckBox:1" : items));

  const std::string caption = "ButtonText:" + button.text;
  items += ";" + settings.Value("ButtonFormat", kDefaultButtonFormat, kLongestButtonFormat);
  items += caption + ";Properties:" + button.place.name;
  return ParamTag(name, Quoted(items)) + ParamTag(name, Quoted(caption));
}

}  // namespace mw
