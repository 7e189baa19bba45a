// Huffman code construction.
#include "undo/archive/codecs/huffman.h"

#include <algorithm>
#include <array>

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/prefix_code.h"

namespace archive {
namespace {

// A symbol in the low half and its frequency in the high half, so that leaves sort as plain numbers.
using Leaf = uint32_t;
using CodesPerLength = std::array<uint32_t, kLongestCode + 1>;

// Builds the tree over two or more sorted leaves and counts them by depth; those below `limit` count as at the limit.
// Inner nodes arise in the order of their weights, so the lightest node is always the next leaf or the next inner node.
CodesPerLength CountDepths(std::span<const Leaf> leaves, uint32_t limit) {
  const size_t root = 2 * leaves.size() - 2;
  std::array<uint32_t, 2 * kLiteralSymbols> weight{};
  std::array<uint16_t, 2 * kLiteralSymbols> parent{};
  std::ranges::transform(leaves, weight.begin(), [](Leaf leaf) { return leaf >> 16; });
  size_t nextLeaf = 0;
  size_t nextInner = leaves.size();
  for (size_t node = leaves.size(); node <= root; ++node) {
    for (int children = 0; children < 2; ++children) {
      const bool takeLeaf = nextLeaf < leaves.size() && (nextInner == node || weight[nextLeaf] <= weight[nextInner]);
      const size_t child = takeLeaf ? nextLeaf++ : nextInner++;
      weight[node] += weight[child];
      parent[child] = static_cast<uint16_t>(node);
    }
  }

  std::array<uint16_t, 2 * kLiteralSymbols> depth{};
  CodesPerLength counts{};
  for (size_t node = root; node-- > 0;) {
    depth[node] = depth[parent[node]] + 1;
    if (node < leaves.size()) {
      ++counts[std::min<uint32_t>(depth[node], limit)];
    }
  }
  return counts;
}

// Cutting the deepest leaves to the limit asks for more codes than there are. Each round wins one back, by making a
// code of the limit length the sibling of a shorter one.
void RemoveExcess(CodesPerLength& counts, uint32_t limit) {
  uint32_t needed = 0;
  for (uint32_t length = 1; length <= limit; ++length) {
    needed += counts[length] << (limit - length);
  }
  for (; needed > 1u << limit; --needed) {
    uint32_t shorter = limit - 1;
    while (counts[shorter] == 0) {
      --shorter;
    }
    --counts[limit];
    --counts[shorter];
    counts[shorter + 1] += 2;
  }
}

}  // namespace

void BuildCodeLengths(std::span<const uint16_t> frequencies, uint32_t limit, std::span<uint8_t> lengths) {
  std::array<Leaf, kLiteralSymbols> storage{};
  size_t used = 0;
  for (uint32_t symbol = 0; symbol < frequencies.size(); ++symbol) {
    if (frequencies[symbol] != 0) {
      storage[used++] = (uint32_t{frequencies[symbol]} << 16) | symbol;
    }
  }
  const std::span<Leaf> leaves(storage.data(), used);
  std::ranges::sort(leaves);

  CodesPerLength counts{};
  if (leaves.size() < 2) {
    counts[1] = 1;
  } else {
    counts = CountDepths(leaves, limit);
    RemoveExcess(counts, limit);
  }

  std::ranges::fill(lengths, 0);
  uint32_t length = limit;
  for (const Leaf leaf : leaves) {
    while (counts[length] == 0) {
      --length;
    }
    --counts[length];
    lengths[leaf & 0xFFFF] = static_cast<uint8_t>(length);
  }
}

void BuildCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
  PrefixCode<kLiteralSymbols> canonical;
  canonical.BuildCanonical(lengths);
  for (uint32_t length = 1; length <= kLongestCode; ++length) {
    canonical.ForEachCode(length, [&](uint32_t symbol, uint32_t code) { codes[symbol] = static_cast<uint16_t>(code); });
  }
}

}  // namespace archive
