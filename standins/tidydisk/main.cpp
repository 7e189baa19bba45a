// tidydisk: lists the files of the temporary folder, and deletes those that it has listed after a yes.
#include "standins/tidydisk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr char kTitle[] = "Disk Clean-up";

unsigned Kilobytes(uint64_t bytes) { return static_cast<unsigned>((bytes + 1023) / 1024); }

// Where no temporary folder is set, the system names the Windows folder or the current one.
bool IsOnlyForTemporaryFiles(const std::string& folder) {
  return mw::EqualNoCase(mw::FileNameOf(folder), "Temp") || mw::EqualNoCase(mw::FileNameOf(folder), "Tmp");
}

class TidyDialog : public mw::Dialog {
  bool OnInit() override {
    List();
    return true;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDCANCEL) End(id);
    if (id == IDOK && !files_.empty()) DeleteListed();
  }

  void List() {
    const bool isTemporary = IsOnlyForTemporaryFiles(folder_);
    files_ = isTemporary ? mw::ListFolder(folder_) : std::vector<mw::FolderEntry>();
    std::erase_if(files_, [](const mw::FolderEntry& entry) { return entry.IsFolder(); });
    SendMessageA(Item(IDC_FILES), LB_RESETCONTENT, 0, 0);
    uint64_t bytes = 0;
    for (const mw::FolderEntry& file : files_) {
      const std::string line = mw::Format("%s (%u KB)", file.name.c_str(), Kilobytes(file.size));
      SendMessageA(Item(IDC_FILES), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      bytes += file.size;
    }
    SetItemText(IDC_SUMMARY, isTemporary ? mw::Format("The files in %s take %u KB.", folder_.c_str(), Kilobytes(bytes))
                                         : "This computer has no folder that holds only temporary files.");
    EnableItem(IDOK, !files_.empty());
  }

  void DeleteListed() {
    if (MessageBoxA(Window(), "Delete the listed files? This cannot be undone.", kTitle,
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      return;
    int left = 0;
    for (const mw::FolderEntry& file : files_) left += !DeleteFileA(mw::JoinPath(folder_, file.name).c_str());
    List();
    if (left)
      MessageBoxA(Window(), mw::Format("%d of the files are in use or protected, and stay.", left).c_str(), kTitle,
                  MB_ICONINFORMATION);
  }

  std::string folder_ = mw::TempFolder();
  std::vector<mw::FolderEntry> files_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return TidyDialog().RunModal(IDD_TIDY, nullptr) < 0; }
