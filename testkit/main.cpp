// The main function of every test and benchmark.
#define DOCTEST_CONFIG_IMPLEMENT
#include <windows.h>

#include <doctest/doctest.h>

#include "testkit/boxes.h"

int main(int argc, char** argv) {
  mw::test::WatchForBoxes();
  const int result = doctest::Context(argc, argv).run();
  return mw::test::SawUnexpectedBox() ? 1 : result;
}
