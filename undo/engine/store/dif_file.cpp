// Creating, opening, saving and reading a difference file. Changing one is in dif_file_edit.cpp.
#include "undo/engine/store/dif_file.h"

#include <algorithm>

#include "support/file.h"
#include "support/text.h"
#include "undo/engine/store/data_chunks.h"
#include "undo/engine/store/dif_walk.h"

namespace undo {
namespace {

constexpr uint32_t kStateAndFlagBits = 0xFFFF;

void ReadAnalysis(const DifImage& image, const DifNode& node, DifAnalysis& analysis) {
  const auto stored = image.Load<AnalysisChunk>(node.analysis);
  std::memcpy(&analysis, &stored, offsetof(AnalysisChunk, current));
  ReadData(image, stored.current, ShapeOf(node.flags), Version::Current, analysis.current);
  analysis.lastWord = stored.lastWord;
}

}  // namespace

std::unique_ptr<DifFile> DifFile::Create(uint32_t initialKb, uint32_t growthKb) {
  DifImage image(initialKb * kKilobyte, growthKb * kKilobyte);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  image.Store(kRootOffset + offsetof(DifRoot, creationTimeLow), now);
  return std::make_unique<DifFile>(std::move(image));
}

std::unique_ptr<DifFile> DifFile::Open(const std::string& path) {
  const auto saved = mw::ReadWholeFile(path);
  auto image = saved ? DifImage::FromSaved(*saved) : std::nullopt;
  return image ? std::make_unique<DifFile>(std::move(*image)) : nullptr;
}

bool DifFile::Save(const std::string& path) const { return mw::SaveFile(path, image_.ToSaved()); }

void DifFile::GetHeader(uint32_t parts, ArchiveHeader& header) const {
  const DifRoot root = image_.Root();
  if ((parts & MAKEDIF_HEADER_BASICS) != 0) {
    header.version = root.version;
    mw::CopyText(header.path, image_.String(root.path));
    header.creationTime = {root.creationTimeLow, root.creationTimeHigh};
    std::memcpy(header.reserved, root.reserved, sizeof header.reserved);
  }
  if ((parts & MAKEDIF_HEADER_DESCRIPTION) != 0) {
    mw::CopyText(header.description, image_.String(root.description));
  }
  if ((parts & MAKEDIF_HEADER_STATISTICS) != 0) {
    header.statistics = image_.Load<DifStatistics>(root.statistics);
  }
  if ((parts & MAKEDIF_HEADER_WORDA) != 0) {
    header.callerWordA = root.callerWordA;
  }
  if ((parts & MAKEDIF_HEADER_WORDB) != 0) {
    header.callerWordB = root.callerWordB;
  }
}

std::vector<DifOffset> DifFile::Select(uint32_t kinds, uint32_t states, DifOffset top) const {
  std::vector<DifOffset> selected;
  for (DifOffset node = top != 0 ? top : FirstNode(image_); node != 0; node = NextNode(image_, node, top)) {
    if (image_.Node(node).Matches(kinds, states) && NamesOf(image_, node)) {
      selected.push_back(node);
    }
  }
  return selected;
}

DifOffset DifFile::Find(uint32_t kind, std::string_view path, std::string_view section, std::string_view name) {
  DifOffset node = 0;
  for (const Step& step : RouteTo(kind, path, section, name)) {
    const SiblingIndex::List& siblings = Siblings(HeadFor(step.kind, node));
    const auto found = siblings.find(SortKey(step.Name()));
    if (found == siblings.end()) {
      return 0;
    }
    node = found->second;
  }
  return node != 0 && !image_.Node(node).IsCancelled() ? node : 0;
}

bool DifFile::HoldsNode(DifOffset offset) {
  if (!knowsNodes_) {
    for (DifOffset node = FirstNode(image_); node != 0; node = NextNode(image_, node)) {
      nodes_.push_back(node);
    }
    std::ranges::sort(nodes_);
    knowsNodes_ = true;
  }
  return std::ranges::binary_search(nodes_, offset);
}

DifOffset DifFile::Parent(DifOffset node) const { return image_.Node(node).parent; }

uint32_t DifFile::State(DifOffset node) const { return image_.Node(node).flags & kStateAndFlagBits; }

StoredRecord DifFile::Read(DifOffset node) const {
  const DifNode stored = image_.Node(node);
  StoredRecord record;
  record.state = State(node);
  record.kind = stored.Kind();
  record.callerWord1 = stored.callerWord1;
  record.callerWord2 = stored.callerWord2;
  record.node = node;
  if (const auto names = NamesOf(image_, node)) {
    mw::CopyText(record.path, names->path);
    mw::CopyText(record.section, names->section);
    mw::CopyText(record.name, names->name);
  }

  const Shape shape = ShapeOf(stored.flags);
  if (HasOldData(shape, stored.State())) {
    ReadData(image_, stored.oldData, shape, Version::Old, record.oldData);
  }
  if (HasNewData(shape, stored.State())) {
    ReadData(image_, stored.newData, shape, Version::New, record.newData);
  }
  if (stored.analysis != 0) {
    ReadAnalysis(image_, stored, record.analysis);
  }
  return record;
}

}  // namespace undo
