// The exports of the HTML writer: argument checks, and one write each.
#include "pages/dlhtml/dlhtml.h"
#include "pages/dlhtml/tags.h"
#include "support/file.h"
#include "support/system.h"
#include "support/text.h"

using namespace mw;

namespace {

HtmlSettings settings;

bool IsOpen(HANDLE file) { return file && file != INVALID_HANDLE_VALUE; }
bool IsGiven(const char* text) { return text && *text; }

// Writes the text that `compose` gives; an empty one is a failure.
template <typename Compose>
BOOL Write(HANDLE handle, Compose compose) {
  File borrowed(handle);
  const BOOL written = Guarded(FALSE, [&]() -> BOOL {
    const std::string text = compose();
    return borrowed && !text.empty() && borrowed.Write(text);
  });
  borrowed.Release();
  return written;
}

std::string CheckedButtonTags(HANDLE file, const TextButton& button) {
  if (IsOpen(file) && !button.place.name.empty()) return TextButtonTags(settings, button);
  return RefuseTag("Invalid paramter hFile AddButtonWithText(HANDLE,char *,char *,int,int)");
}

std::string Text(const char* text) { return std::string(TextOf(text)); }

}  // namespace

HANDLE OpenHTMFile(const char* fileName, const char* section) {
  return Guarded(INVALID_HANDLE_VALUE, [&] {
    settings.SelectSection(section);
    if (!IsGiven(fileName)) return INVALID_HANDLE_VALUE;
    File file = File::Open(fileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
    return file && file.Write(PageHead(settings)) ? file.Release() : INVALID_HANDLE_VALUE;
  });
}

BOOL CloseHTMFile(HANDLE handle) {
  File file(handle);
  return file && file.Write("\r\n</BODY >\r\n</HTML>") && file.Close();
}

BOOL StringToHTMFile(HANDLE file, const char* text) {
  return Write(file, [&] { return Text(text); });
}

BOOL HREFStringToHTMFile(HANDLE file, const char* text) {
  return IsGiven(text) && Write(file, [&] { return Format("\r\n<P><A HREF=\"Advisor.htm\">%s;", text); });
}

int BuildObjectHTML(HANDLE file, int width, int height) {
  return Write(file, [&] {
    if (!IsOpen(file)) return RefuseTag("Invalid parameter hFile BuildObjectHTML(HANDLE hFile)");
    return ObjectTag(settings, width, height);
  });
}

int BuildParamHTML(HANDLE file, const char* value, const char*, const char* bitmap) {
  return Write(file, [&] {
    if (!IsOpen(file) || !IsGiven(value)) return RefuseTag("Invalid Parameter BuildParamHTML(HANDLE hFile)");
    return ParamTags(settings, value, bitmap);
  });
}

int AddButtonWithGIF(HANDLE file, const char* name, int x, int y, int commandId, const char* image, const char* command,
                     int background) {
  if (!IsGiven(name) || !IsGiven(image) || !IsGiven(command)) return FALSE;
  return Write(file, [&] { return ImageButtonTag({name, x, y, commandId}, image, command, background == 1); });
}

int AddButtonWithText(HANDLE file, const char* name, const char* text, int x, int y, int commandId, const char* bitmap,
                      int* counter, int autoCheck) {
  return Write(file, [&] {
    const char* size = counter ? "width:400;height:18;" : "";
    return CheckedButtonTags(file,
                             {{Text(name), x, y, commandId}, Text(text), Text(bitmap), counter, size, autoCheck != 0});
  });
}

int AddButtonWithTextEx(HANDLE file, const char* name, const char* text, int x, int y, int width, int height,
                        int commandId, const char* bitmap, int* counter) {
  return Write(file, [&] {
    const std::string size = Format("width:%d;height:%d;", width, height);
    return CheckedButtonTags(file, {{Text(name), x, y, commandId}, Text(text), Text(bitmap), counter, size});
  });
}
