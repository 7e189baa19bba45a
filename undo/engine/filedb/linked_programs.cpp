// The linked-files query.
#include "undo/engine/filedb/linked_programs.h"

#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/filedb/core_library.h"

namespace undo {
namespace {

constexpr char kCompletionEvent[] = "Vendrak_GetLinkedFileEvent";
constexpr DWORD kLongestWait = 40'000;
// The query always reads the database in the product's folder, also when the setting names another for the dialog.
constexpr char kQueriedDatabase[] = "files.dtb";

struct LinkedFiles {
  DifFile& changes;
  size_t most;
  mw::Handle completed;
  bool valid = false;
  ProgramList programs;
};

// The core library's callback has no context of its own.
LinkedFiles* running = nullptr;

bool IsSetupLeftover(std::string_view folder) {
  return mw::FindNoCase(folder, "~mssetup.t") != folder.npos || mw::FindNoCase(folder, "_istmp") != folder.npos ||
         mw::IsWithin(folder, mw::TempFolder());
}

velmor::Answer AddProgram(LinkedFiles& query, const velmor::FileEntry& entry) {
  const std::string_view folder = mw::FieldText(entry.folder);
  std::string path = mw::JoinPath(folder, mw::FieldText(entry.name));
  const bool counts = !mw::EqualNoCase(mw::ExtensionOf(path), ".lnk") && !IsSetupLeftover(folder) &&
                      query.changes.Find(MAKEDIF_TYPE_FILE, path) == 0;
  if (counts && query.programs.size() < query.most) query.programs.push_back(std::move(path));
  if (query.programs.size() < query.most) return velmor::kGoOn;
  query.valid = true;
  return velmor::kStop;
}

DWORD WINAPI OnNotice(WORD notice, ULONG_PTR item, DWORD /*total*/) {
  if (running == nullptr) return velmor::kStop;
  if (notice == velmor::kFinished) {
    SetEvent(running->completed.Get());
    return velmor::kStop;
  }
  if (notice == velmor::kProgress && item == 0) running->valid = true;
  if (notice != velmor::kLinkedFile || item == 0) return velmor::kGoOn;
  return mw::Guarded(velmor::kStop, [&] { return AddProgram(*running, *reinterpret_cast<velmor::FileEntry*>(item)); });
}

}  // namespace

std::optional<ProgramList> LinkedPrograms(const std::string& path, DifFile& changes, size_t most) {
  const CoreLibrary* library = CoreLibrary::Loaded();
  if (library == nullptr) return std::nullopt;
  if (IsListedAsUnshared(path)) return ProgramList{};

  LinkedFiles query{changes, most, mw::Handle(CreateEventA(nullptr, FALSE, FALSE, kCompletionEvent))};
  running = &query;
  const mw::ScopeExit end([] { running = nullptr; });
  const std::string database = mw::JoinPath(library->folder, kQueriedDatabase);
  library->getLinkedFiles(database.c_str(), path.c_str(), OnNotice);
  const bool completed = WaitForSingleObject(query.completed.Get(), kLongestWait) == WAIT_OBJECT_0;
  if (!query.valid || (!completed && query.programs.empty())) return std::nullopt;
  return std::move(query.programs);
}

}  // namespace undo
