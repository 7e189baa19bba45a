// The frame of the manager's files: a tag, the fields and a CRC-32, so that a damaged file is never believed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "standins/mwprbmgr/field_reader.h"

class SealedWriter {
 public:
  explicit SealedWriter(std::string_view tag) : bytes_(tag) {}

  void Dword(uint32_t value);
  void Time(uint64_t time);
  void CountedText(std::string_view text);

  // The count, then each element through `write`(writer, element).
  template <class Element, class Write>
  void List(const std::vector<Element>& elements, Write write) {
    Dword(static_cast<uint32_t>(elements.size()));
    for (const Element& element : elements) write(*this, element);
  }

  // The whole file.
  std::string Seal();

 private:
  std::string bytes_;
};

// A reader of the fields. It has failed already when the tag or the CRC is wrong.
FieldReader Unseal(std::string_view bytes, std::string_view tag);

uint64_t ReadTime(FieldReader& reader);

template <class Read>
auto ReadList(FieldReader& reader, Read read) {
  std::vector<decltype(read(reader))> elements;
  for (uint32_t left = reader.Dword(); reader && left > 0; --left) elements.push_back(read(reader));
  return elements;
}
