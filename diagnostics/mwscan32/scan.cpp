#include "diagnostics/mwscan32/scan.h"

#include "interfaces/mservice.h"
#include "support/path.h"
#include "support/shortcut.h"
#include "support/text.h"

namespace mw::scan {
namespace {

constexpr std::string_view kEveryFile = ".*";

bool GoesOn() { return IsCancelRequested() != 1; }

// A driver by its extension, any file, or a file of the wanted extension.
bool IsWantedFile(std::string_view wanted, const std::string& path) {
  if (wanted == kDrivers && (path.ends_with(".DRV") || path.ends_with(".VXD"))) return true;
  return wanted == kEveryFile || (wanted.starts_with('.') && path.ends_with(wanted));
}

}  // namespace

Scan::Scan(const Request& request) : request_(request) {
  const std::string wanted = FoldCase(request.wanted);
  for (const auto text : Split(wanted, '|')) {
    if (!text.empty()) CopyText(nodes_.emplace_back(ScanNode{.count = 1}).text, text);
  }
  for (size_t i = 1; i < nodes_.size(); ++i) nodes_[i - 1].next = &nodes_[i];
}

ScanResult Scan::Run() {
  if (!GoesOn() || nodes_.empty()) return ScanResult::Done;
  const ComScope com;
  if (!ShellFolder::Allocator()) return ScanResult::NoAllocator;
  const auto desktop = ShellFolder::Desktop();
  if (!desktop) return ScanResult::NoFolder;

  if (request_.flags & kScanWritesFile) {
    file_.emplace(request_.iniName);
    for (const ScanNode& node : nodes_) {
      if (node.text != kEveryFile) file_->Clear(node);
    }
  }
  bool reached = true;
  if (request_.startMenu) reached = WalkStartMenu(*desktop);
  if (request_.drives) reached = WalkDrives(*desktop);
  if (file_ && !file_->Close()) return ScanResult::NotWritten;
  return reached ? ScanResult::Done : ScanResult::NoFolder;
}

bool Scan::WalkStartMenu(const ShellFolder& desktop) {
  inStartMenuWalk_ = true;
  WalkItems(desktop);
  const auto startMenu = desktop.Special(CSIDL_STARTMENU);
  if (startMenu) WalkTree(*startMenu);
  return startMenu.has_value();
}

bool Scan::WalkDrives(const ShellFolder& desktop) {
  inStartMenuWalk_ = false;
  const auto computer = desktop.Special(CSIDL_DRIVES);
  if (!computer) return false;
  computer->ForEach(SHCONTF_FOLDERS, [&](LPCITEMIDLIST item) {
    const std::string root = computer->NameOf(item, SHGDN_FORPARSING).value_or("");
    if (!root.empty() && RootOf(root) == root && GetDriveTypeA(root.c_str()) == DRIVE_FIXED) {
      if (const auto drive = computer->Child(item)) WalkTree(*drive);
    }
    return GoesOn();
  });
  WalkItems(*computer);
  return true;
}

void Scan::WalkTree(const ShellFolder& folder) {
  if (!GoesOn()) return;
  folder.ForEach(SHCONTF_FOLDERS, [&](LPCITEMIDLIST item) {
    if (const auto child = folder.Child(item)) WalkTree(*child);
    return GoesOn();
  });
  WalkItems(folder);
}

void Scan::WalkItems(const ShellFolder& folder) {
  if (!GoesOn()) return;
  folder.ForEach(SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, [&](LPCITEMIDLIST item) {
    if (const auto name = folder.NameOf(item, SHGDN_FORPARSING)) {
      const std::string path = FoldCase(*name);
      for (ScanNode& node : nodes_) Examine(path, node);
    }
    return GoesOn();
  });
}

void Scan::Examine(const std::string& path, ScanNode& node) {
  const std::string_view wanted = node.text;
  if (wanted == kShortcuts && path.ends_with(".LNK")) {
    const std::string target = ShortcutTarget(path, SLGP_SHORTPATH).value_or("");
    if (inStartMenuWalk_ && !EndsWithNoCase(target, ".EXE")) return;
    Report(node, path, target.c_str(), std::string(StemOf(path)).c_str());
  } else if (IsWantedFile(wanted, path)) {
    Report(node, path);
  }
}

void Scan::Report(ScanNode& node, const std::string& path, const char* target, const char* name) {
  const ScanHit hit{request_.iniName, nodes_.data(), inStartMenuWalk_, path.c_str(), target, name};
  if (file_ && node.text != kEveryFile) file_->Add(node, hit);
  if (request_.callback && (request_.flags & kScanCallsBack)) request_.callback(&hit, request_.context);
}

}  // namespace mw::scan
