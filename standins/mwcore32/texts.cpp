// String resources and their placeholders.
#include "interfaces/mwcore32.h"
#include "support/system.h"
#include "support/text.h"

char* WINAPI LoadResourceText(HMODULE module, UINT id) {
  return mw::Guarded(nullptr, [&] {
    const std::string text = mw::LoadText(id, module);
    return text.empty() ? nullptr : mw::DuplicateText(text);
  });
}

void WINAPI FreeResourceText(char* text) { std::free(text); }

void WINAPI ExpandPlaceholders(char* buffer, int problemId, const char* value1, const char* value2) {
  mw::Guarded([&] {
    const std::string id = std::to_string(problemId);
    const std::string_view values[] = {id, mw::TextOf(value1), mw::TextOf(value2)};
    std::string expanded;
    for (const char* next = buffer; next && *next; ++next) {
      if (next[0] == '%' && next[1] >= '0' && next[1] <= '2') {
        expanded += values[*++next - '0'];
      } else {
        expanded += *next;
      }
    }
    mw::CopyText(buffer, kExpandedTitleSize, expanded);
  });
}

BOOL WINAPI IsDoubleByteSystem() { return GetSystemMetrics(SM_DBCSENABLED) != 0; }
