// The texts and buttons of the built-in message boxes.
#include "undo/archive/message_boxes.h"

#include <iterator>
#include <string>

namespace archive {
namespace {

static_assert(kAnswerOk == IDOK && kAnswerCancel == IDCANCEL && kAnswerYes == IDYES && kAnswerNo == IDNO);

int16_t Show(const CPrintRecord& record, const std::string& text, UINT style) {
  constexpr const char* kCaptions[] = {"Zipping", "UnZipping", "Deleting", "Testing", "Indexing", "Uudecoding"};
  const auto operation = static_cast<size_t>(record.operation);
  const char* caption = operation < std::size(kCaptions) ? kCaptions[operation] : "";
  return static_cast<int16_t>(MessageBoxA(nullptr, text.c_str(), caption, style));
}

const char* Explanation(int16_t code) {
  switch (code) {
    case kCrcMismatch:
      return ": CRC mismatch. File may have error.";
    case kWrongPassword:
      return ": wrong password. Skipping file.";
    case kUnknownMethod:
      return ": unknown compression method. Skipping file.";
    case kAccessDenied:
      return ": access denied. Skipping file.";
    default:
      return "";
  }
}

int16_t Ask(const CPrintRecord& record) {
  const std::string item = record.itemName;
  switch (record.code) {
    case kAskInsertDisk:
      return Show(record, "Insert disk # " + std::to_string(record.diskNumber), MB_OKCANCEL | MB_ICONQUESTION);
    case kAskOverwrite:
      return Show(record, item + ": file already exists. Overwrite it?",
                  MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
    case kAskInsertLastDisk:
      return Show(record, "Insert the last disk of the set.", MB_OKCANCEL | MB_ICONQUESTION);
    default:
      return Show(record, item, MB_OK | MB_ICONQUESTION);
  }
}

}  // namespace

int16_t AnswerByMessageBox(const CPrintRecord& record) {
  if (record.kind == RecordKind::Question) return Ask(record);
  if (record.kind != RecordKind::Notice) return kAnswerOk;
  return Show(record, std::string(record.itemName) + Explanation(record.code), MB_OKCANCEL | MB_ICONEXCLAMATION);
}

}  // namespace archive
