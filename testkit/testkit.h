// What every test includes: doctest and the kit. Each test program has a Windows machine and a display of its own, with
// the suite in C:\Mendwell (which is on the path), the tests and fixtures in C:\Tests, and C:\Work as current folder.
// Assertions belong on the test's own thread.
#pragma once

#include <windows.h>

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <vector>

#include "testkit/boxes.h"
#include "testkit/desktop.h"
#include "testkit/faults.h"
#include "testkit/programs.h"
#include "testkit/scratch.h"

// So that a failed comparison shows the values.
template <typename T>
struct doctest::StringMaker<std::optional<T>> {
  static String convert(const std::optional<T>& value) { return value ? toString(*value) : String("nothing"); }
};

template <typename T>
struct doctest::StringMaker<std::vector<T>> {
  static String convert(const std::vector<T>& values) {
    String text = "[";
    for (const T& value : values) text += (text.size() > 1 ? String(", ") : String()) + toString(value);
    return text + "]";
  }
};
