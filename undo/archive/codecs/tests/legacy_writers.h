// Simple encoders for the ZIP methods that no current archiver writes. The codec tests have unzip confirm their output.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "undo/archive/codecs/tests/bit_string.h"

namespace archive::test {

// ZIP method 1. It widens the codes as needed, and clears the table in part whenever it is full.
class Shrinker {
 public:
  std::string Run(std::string_view data) {
    uint32_t string = static_cast<uint8_t>(data.at(0));
    for (const uint8_t byte : data.substr(1)) {
      if (const auto longer = codes_.find({string, byte}); longer != codes_.end()) {
        string = longer->second;
        continue;
      }
      PutCode(string);
      Define(string, byte);
      string = byte;
    }
    PutCode(string);
    return out_.Bytes();
  }

 private:
  static constexpr uint32_t kEscape = 256;
  static constexpr uint32_t kCodes = 8192;

  void PutCode(uint32_t code) {
    for (; code >> width_ != 0; ++width_) {
      out_.Put(kEscape, width_).Put(1, width_);
    }
    out_.Put(code, width_);
  }

  void Define(uint32_t prefix, uint8_t byte) {
    if (neverUsed_ < kCodes) {
      free_.insert(neverUsed_++);
    } else if (free_.empty()) {
      FreeLeaves();
    }
    codes_[{prefix, byte}] = free_.extract(free_.begin()).value();
  }

  void FreeLeaves() {
    out_.Put(kEscape, width_).Put(2, width_);
    std::vector<bool> isPrefix(kCodes);
    for (const auto& [string, code] : codes_) {
      isPrefix[string.first] = true;
    }
    std::erase_if(codes_,
                  [&](const auto& entry) { return !isPrefix[entry.second] && free_.insert(entry.second).second; });
  }

  std::map<std::pair<uint32_t, uint8_t>, uint32_t> codes_;
  std::set<uint32_t> free_;
  uint32_t neverUsed_ = kEscape + 1;
  uint32_t width_ = 9;
  BitString out_;
};

inline std::string Shrink(std::string_view data) { return data.empty() ? std::string() : Shrinker().Run(data); }

// A Shannon-Fano code, given as runs of (how many symbols, their code length).
class ImplodeTree {
 public:
  ImplodeTree(std::initializer_list<std::pair<uint32_t, uint8_t>> runs) {
    for (const auto& [count, length] : runs) {
      lengths_.insert(lengths_.end(), count, length);
    }
    codes_ = CanonicalCodes(lengths_);
  }

  // Every run is a multiple of eight symbols.
  void Describe(BitString& out) const {
    out.Put(static_cast<uint32_t>(lengths_.size() / 8 - 1), 8);
    for (size_t symbol = 0; symbol < lengths_.size(); symbol += 8) {
      out.Put(lengths_[symbol] - 1, 4).Put(8 - 1, 4);
    }
  }

  // A complete Shannon-Fano code is the canonical one with all bits inverted.
  void Put(BitString& out, size_t symbol) const { out.PutCode(~codes_[symbol], lengths_[symbol]); }

 private:
  std::vector<uint8_t> lengths_;
  std::vector<uint32_t> codes_;
};

// The general-purpose flags that go with Implode's options.
inline uint16_t ImplodeFlags(bool literalTree, bool bigDictionary) {
  return (literalTree ? 4 : 0) | (bigDictionary ? 2 : 0);
}

// ZIP method 6. It takes the latest place at which the next bytes have started an item before.
inline std::string Implode(std::string_view data, bool literalTree, bool bigDictionary) {
  const ImplodeTree literals{{32, 8}, {64, 7}, {32, 8}, {128, 9}};
  const ImplodeTree lengths{{8, 4}, {8, 5}, {16, 7}, {32, 8}};
  const ImplodeTree distances{{32, 8}, {8, 4}, {16, 7}, {8, 5}};
  const uint32_t lowBits = bigDictionary ? 7 : 6;
  const size_t shortest = literalTree ? 3 : 2;
  BitString out;
  if (literalTree) {
    literals.Describe(out);
  }
  lengths.Describe(out);
  distances.Describe(out);

  std::map<std::string_view, size_t> seen;
  for (size_t at = 0; at < data.size();) {
    const std::string_view ahead = data.substr(at, shortest + 63 + 255);
    const size_t earlier = std::exchange(seen.try_emplace(ahead.substr(0, shortest), at).first->second, at);
    const auto distance = static_cast<uint32_t>(at - earlier);
    if (distance == 0 || distance > 64u << lowBits) {
      const auto byte = static_cast<uint8_t>(data[at++]);
      out.Put(1, 1);
      if (literalTree) {
        literals.Put(out, byte);
      } else {
        out.Put(byte, 8);
      }
      continue;
    }
    const size_t length = std::ranges::mismatch(ahead, data.substr(earlier)).in1 - ahead.begin();
    out.Put(0, 1).Put(distance - 1, lowBits);
    distances.Put(out, (distance - 1) >> lowBits);
    lengths.Put(out, std::min<size_t>(length - shortest, 63));
    if (length - shortest >= 63) {
      out.Put(static_cast<uint32_t>(length - shortest - 63), 8);
    }
    at += length;
  }
  return out.Bytes();
}

}  // namespace archive::test
