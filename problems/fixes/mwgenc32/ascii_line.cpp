// One line: searching it, and reading and rewriting its tokens.
#include <algorithm>
#include <cstring>
#include <new>

#include "problems/fixes/mwgenc32/ascii_editing.h"
#include "problems/fixes/mwgenc32/line_text.h"
#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "support/system.h"
#include "support/text.h"

using mwgenc::KeyedLine;
using mwgenc::PositionOf;

AsciiLine::AsciiLine(MW_List* owner, char* text) {
  AsciiEditing::SetText(*this, text);
  // Linked last, so that a lack of memory leaves no half-made line in the list.
  if (owner) owner->insert_after(nullptr, this);
}

AsciiLine::AsciiLine(MW_List* owner, AsciiLine* line) : AsciiLine(owner, line ? line->get() : InText("")) {}

AsciiLine::~AsciiLine() { FreeOwnedString(text_); }

void AsciiEditing::SetText(AsciiLine& line, const char* text) {
  char* copy = NewOwnedString(text ? text : "");
  if (!copy) throw std::bad_alloc();
  FreeOwnedString(line.text_);
  line.text_ = copy;
  line.length_ = static_cast<uint32_t>(std::strlen(line.text_));
  line.comment_ = mwgenc::IsComment(line.text_);
  line.device_ = static_cast<short>(line.contains(InText("DEVICE"), true));
}

int AsciiLine::contains(char* text, short ignoreCase) { return !comment_ && PositionOf(get(), text, ignoreCase); }

char* AsciiLine::get_matching_token(char* key, char keyCharacter, char separator, int index, int& noValue,
                                    short ignoreCase) {
  noValue = 0;
  if (comment_) return nullptr;
  return mw::Guarded(nullptr, [&]() -> char* {
    auto line = KeyedLine::Split(get(), key, keyCharacter, separator, ignoreCase);
    if (!line || !line->HasValue()) {
      noValue = contains(key, ignoreCase);
      return nullptr;
    }
    const std::string* token = line->Token(index);
    return token ? mw::DuplicateText(*token) : nullptr;
  });
}

char* AsciiLine::get_matching_token(char* key, char keyCharacter, char* match, char separator, short ignoreKeyCase,
                                    short ignoreMatchCase) {
  if (comment_) return nullptr;
  return mw::Guarded(nullptr, [&]() -> char* {
    auto line = KeyedLine::Split(get(), key, keyCharacter, separator, ignoreKeyCase);
    if (!line) return nullptr;
    for (const std::string* token : line->Tokens()) {
      if (mw::TextOf(match).empty() || PositionOf(*token, match, ignoreMatchCase)) return mw::DuplicateText(*token);
    }
    return nullptr;
  });
}

int AsciiLine::modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase) {
  if (comment_ || mw::TextOf(newText).empty()) return 0;
  return mw::Guarded(false, [&] {
    auto line = KeyedLine::Split(get(), key, keyCharacter, separator, ignoreCase);
    std::string* token = line ? line->Token(std::max(index, 1)) : nullptr;
    if (!token) return false;
    *token = newText;
    AsciiEditing::SetText(*this, line->Join().c_str());
    return true;
  });
}

int AsciiLine::modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
                      short wholeToken) {
  if (comment_ || mw::TextOf(newText).empty()) return 0;
  return mw::Guarded(false, [&] {
    auto line = KeyedLine::Split(get(), key, keyCharacter, separator, ignoreCase);
    if (!line) return false;
    bool matched = false;
    for (std::string* token : line->Tokens()) {
      if (const auto position = PositionOf(*token, match, ignoreCase)) {
        token->replace(wholeToken ? 0 : *position, std::string::npos, newText);
        matched = true;
      }
    }
    if (matched) AsciiEditing::SetText(*this, line->Join().c_str());
    return matched;
  });
}
