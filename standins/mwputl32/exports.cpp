// The service functions of MWPUTL32.
#include <memory>
#include <string>
#include <utility>

#include "interfaces/mwputl32.h"
#include "support/handle.h"
#include "support/system.h"

namespace {

// Cuts its own copy of a text into tokens, one for each call.
class Tokenizer {
 public:
  void Start(const char* text) {
    text_ = text;
    position_ = 0;
  }

  char* Next(char separator) {
    const size_t start = text_.find_first_not_of(separator, position_);
    if (start == std::string::npos) {
      position_ = start;
      return nullptr;
    }
    position_ = text_.find(separator, start);
    if (position_ != std::string::npos) text_[position_++] = '\0';
    return &text_[start];
  }

 private:
  std::string text_;
  size_t position_ = 0;
};

}  // namespace

// No element points back at its list, so the block may move while it is unlocked.
MW_List* WINAPI LockProblemList(HGLOBAL* slot) {
  if (!slot) return nullptr;
  if (*slot) return GlobalSize(*slot) >= sizeof(MW_List) ? static_cast<MW_List*>(GlobalLock(*slot)) : nullptr;

  mw::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, sizeof(MW_List)));
  void* place = block ? GlobalLock(block.Get()) : nullptr;
  if (!place) return nullptr;
  *slot = block.Release();
  return new (place) MW_List;
}

void WINAPI UnlockProblemList(HGLOBAL* slot) {
  MW_List* list = slot && *slot ? LockProblemList(slot) : nullptr;
  if (!list) return;
  const bool empty = list->list_empty();
  if (empty) std::destroy_at(list);
  GlobalUnlock(*slot);
  if (empty) GlobalFree(std::exchange(*slot, nullptr));
}

BOOL WINAPI SetStringSlot(char** slot, const char* text) {
  if (!slot) return FALSE;
  *slot = NewOwnedString(text);
  return *slot || !text;
}

void WINAPI FreeStringSlot(char** slot) {
  if (slot) FreeOwnedString(*slot);
}

void WINAPI DeleteList(MW_List** slot) {
  if (slot) delete std::exchange(*slot, nullptr);
}

char* WINAPI NextTokenByChar(const char* text, char separator) {
  static Tokenizer tokenizer;
  return mw::Guarded(nullptr, [&] {
    if (text) tokenizer.Start(text);
    return tokenizer.Next(separator);
  });
}

char* WINAPI LoadStringCopy(HMODULE module, UINT id) {
  return mw::Guarded(nullptr, [&] {
    const std::string text = mw::LoadText(id, module);
    return text.empty() ? nullptr : NewOwnedString(text.c_str());
  });
}

void WINAPI FreeStringCopy(char** slot) { FreeStringSlot(slot); }

int WINAPI ShowMessage(HWND owner, const char* text, const char* caption, UINT flags, int) {
  return MessageBoxA(owner, text, caption, flags);
}
