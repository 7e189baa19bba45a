// Growing the arrays of the data lists, whose counts have 16 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

inline constexpr unsigned kLargestWord = std::numeric_limits<uint16_t>::max();

// A position outside the array appends. False, with nothing changed, when the count is at its limit or memory is short.
template <class Element>
bool InsertIntoArray(Element*& elements, uint16_t& count, int position, Element element) {
  if (count == kLargestWord) return false;
  void* grown = std::realloc(elements, (count + 1u) * sizeof(Element));
  if (!grown) return false;
  elements = static_cast<Element*>(grown);
  if (position < 0 || position > count) position = count;
  std::copy_backward(elements + position, elements + count, elements + count + 1);
  elements[position] = element;
  ++count;
  return true;
}
