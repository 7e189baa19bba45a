// Whatever the reader accepts must be safe to walk and to read.
//
// An input is tried as an unscrambled file, and as a list of words to overwrite in a sound file: random bytes alone
// would seldom get past the chunk lengths.
#include <cstdlib>

#include "undo/engine/store/dif_walk.h"

namespace {

using namespace undo;

DifOffset AddNode(DifImage& image, DifOffset head, DifOffset parent, uint32_t flags) {
  DifNode node{parent, 0, image.Load<DifOffset>(head), flags, image.AddString("name")};
  const Shape shape = ShapeOf(flags);
  const auto addData = [&] {
    const DifOffset chunk = image.DifAllocChunk(kOldFileChunkSize);
    if (shape == Shape::Value) image.Store(chunk, ValueChunk{0, 1, 5, image.AddString("data")});
    if (shape == Shape::Entry) image.Store(chunk, EntryChunk{0, image.AddString("text")});
    return chunk;
  };
  if (shape != Shape::Container) {
    node.oldData = addData();
    node.newData = addData();
    node.analysis = image.DifAllocChunk(sizeof(AnalysisChunk));
    image.Store(node.analysis + offsetof(AnalysisChunk, current), addData());
  }
  const DifOffset offset = image.DifAllocChunk(sizeof node);
  image.Store(offset, node);
  image.Store(head, offset);
  return offset;
}

DifImage SoundImage() {
  constexpr uint32_t kLevels[][3] = {{MAKEDIF_TYPE_ROOT, MAKEDIF_TYPE_DIR, MAKEDIF_TYPE_FILE},
                                     {MAKEDIF_TYPE_REGKEY, MAKEDIF_TYPE_REGKEY, MAKEDIF_TYPE_REGVALUE},
                                     {MAKEDIF_TYPE_INIFILE, MAKEDIF_TYPE_INISECTION, MAKEDIF_TYPE_INIENTRY}};
  DifImage image(kKilobyte, kKilobyte);
  for (const Tree tree : {Tree::Files, Tree::Registry, Tree::Ini}) {
    const auto& kinds = kLevels[static_cast<size_t>(tree)];
    const DifOffset top = AddNode(image, TreeHead(tree), 0, kinds[0]);
    const DifOffset container = AddNode(image, ContainersHead(top), top, kinds[1]);
    for (const DifOffset parent : {top, container, container}) {
      AddNode(image, LeavesHead(parent), parent, kinds[2] | MAKEDIF_STATE_MODIFIED);
    }
  }
  return image;
}

void ReadData(const DifImage& image, Shape shape, DifOffset chunk, size_t fileChunkSize) {
  if (chunk == 0) return;
  std::span<const uint8_t> bytes(image.Address(chunk), fileChunkSize);
  if (shape == Shape::Value) bytes = ValueBytes(image, chunk).value_or(std::span<const uint8_t>());
  if (shape == Shape::Entry)
    bytes = {image.Address(image.Load<EntryChunk>(chunk).text), EntryText(image, chunk).size()};
  if (!bytes.empty() && &bytes.back() >= image.Address(image.DataSize())) std::abort();
}

void Read(const std::string& saved) {
  const auto image = DifImage::FromSaved(saved);
  if (!image) return;
  size_t nodesLeft = saved.size() / sizeof(DifNode);
  for (DifOffset offset = FirstNode(*image); offset != 0; offset = NextNode(*image, offset)) {
    if (nodesLeft-- == 0) std::abort();
    NamesOf(*image, offset);
    const DifNode node = image->Node(offset);
    const Shape shape = ShapeOf(node.flags);
    if (node.analysis != 0)
      ReadData(*image, shape, image->Load<AnalysisChunk>(node.analysis).current, kNewFileChunkSize);
    if (!node.IsContainer()) {
      ReadData(*image, shape, node.oldData, kOldFileChunkSize);
      ReadData(*image, shape, node.newData, kNewFileChunkSize);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string saved(data, data + size);
  ScrambleBlock({reinterpret_cast<uint8_t*>(saved.data()), size});
  Read(saved);

  static const DifImage sound = SoundImage();
  if (!DifImage::FromSaved(sound.ToSaved())) std::abort();
  DifImage image = sound;
  struct {
    uint16_t place;
    uint16_t content;
  } patch;
  for (; size >= sizeof patch; data += sizeof patch, size -= sizeof patch) {
    std::memcpy(&patch, data, sizeof patch);
    image.Store(patch.place % (image.DataSize() - 1), patch.content);
  }
  Read(image.ToSaved());
  return 0;
}
