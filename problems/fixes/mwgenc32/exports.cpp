// The flat exports for fix scripts.
#include "interfaces/mwputl32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "support/system.h"

int WINAPI AsciiFileFreeList(MW_List* lines) {
  DeleteList(&lines);
  return 0;
}

AsciiFile* WINAPI csx_OpenAsciiFile(const char* path) {
  return mw::Guarded(nullptr, [&] { return new AsciiFile(InText(path), nullptr, true); });
}

int WINAPI csx_SaveAsciiFile(AsciiFile* file, const char* path) { return file && file->save(InText(path)); }

int WINAPI csx_CloseAsciiFile(AsciiFile* file) {
  if (!file) return 0;
  delete file;
  return 1;
}

MW_List* WINAPI csx_GetMatchingLinesInAsciiFile(AsciiFile* file, const char* key, short ignoreCase, short firstOnly) {
  return file ? file->get_matching_lines(InText(key), ignoreCase, firstOnly) : nullptr;
}

int WINAPI csx_GetNumInMwList(MW_List* lines) { return lines ? static_cast<int>(lines->get_num()) : 0; }

AsciiLine* WINAPI csx_GetFirstLineInAsciiFile(MW_List* lines) {
  return lines ? static_cast<AsciiLine*>(lines->get_first()) : nullptr;
}

AsciiLine* WINAPI csx_GetNextLineInAsciiFile(MW_List* lines, AsciiLine* line) {
  return lines && line ? static_cast<AsciiLine*>(lines->get_next(line)) : nullptr;
}

const char* WINAPI csx_GetAsciiLineText(AsciiLine* line) { return line ? line->get() : nullptr; }

int WINAPI csx_DeleteMwList(MW_List* lines) { return AsciiFileFreeList(lines); }

int WINAPI csx_RemoveLineFromAsciiFile(AsciiFile* file, const char* key, short ignoreCase, short all) {
  return file && file->remove(InText(key), ignoreCase, all);
}

int WINAPI csx_AddLineOnTopOfAsciiFile(AsciiFile* file, const char* text) {
  return file && file->add_on_top(InText(text));
}

int WINAPI csx_AppendLineInAsciiFile(AsciiFile* file, const char* text, const char* key, short ignoreCase,
                                     short before) {
  return file && file->append(InText(text), InText(key), ignoreCase, before);
}

int WINAPI csx_WriteOutAsciiFileLogMsgs(AsciiFile* file, DWORD context) {
  if (!file) return 0;
  return mw::Guarded(false, [&] {
    for (const StringElem* message : ElementsOf<StringElem>(file->get_log_messages())) {
      if (message->GetLength() > 0 && !WriteFixLogTexts(context, 0, 0, 0, 1, message->GetText())) return false;
    }
    return true;
  });
}
