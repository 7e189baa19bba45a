#include "common/mwvlst32/mwvlst32.h"

#include "testkit/testkit.h"

using namespace mw::test;

namespace {

using Texts = std::vector<std::string>;

// Also checks that the list reads the same from its other end.
Texts TextsOf(const CVList& list) {
  Texts forwards, backwards;
  for (CIterator* node = list.First(); node; node = list.Next(node))
    forwards.push_back(static_cast<char*>(node->Obj()));
  for (CIterator* node = list.Last(); node; node = list.Prev(node)) {
    backwards.insert(backwards.begin(), static_cast<char*>(node->Obj()));
  }
  CHECK(backwards == forwards);
  CHECK(list.Length() == forwards.size());
  return forwards;
}

}  // namespace

TEST_CASE("objects go where they are put, are found by address, and outlive their nodes") {
  char a[] = "a", b[] = "b", c[] = "c", d[] = "d", e[] = "e", otherA[] = "a";
  CVList list;
  CHECK(list.Empty());
  REQUIRE(list.Init());
  CHECK(TextsOf(list).empty());

  list.Append(c);
  list.InsertAfter(a, nullptr);
  list.InsertBefore(e, nullptr);
  list.InsertBefore(b, list.Find(c));
  list.InsertAfter(d, list.Find(c));
  CHECK(TextsOf(list) == Texts{"a", "b", "c", "d", "e"});
  CHECK(list.First()->Owner() == &list);
  CHECK_FALSE(list.Find(otherA));

  CHECK(list.Unlink(list.Find(c)) == static_cast<void*>(c));
  list.InsertBefore(c, list.First());
  CHECK(TextsOf(list) == Texts{"c", "a", "b", "d", "e"});
  list.UnlinkAll();
  list.Prepend(b);
  CHECK(TextsOf(list) == Texts{"b"});
}

TEST_CASE("a line is split at commas, heeding quotes, until a semicolon") {
  const std::pair<std::string, Texts> cases[] = {
      {"a, b ,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {"a, ;b", {"a", ""}},
      {"a;b", {"a"}},
      {" ; a", {}},
      {"\"a, b \" , c", {"a, b ", "c"}},
      {"'abc'def", {"abc", "def"}},
      {"'a';b", {"a"}},
      {"\"x, y; ", {"\"x, y;"}},
  };
  for (auto [line, expected] : cases) {
    CTokenList tokens;
    REQUIRE(tokens.Init(line.data()));
    CHECK(TextsOf(tokens) == expected);
  }
}

TEST_CASE("the display shows what fits and counts the rest") {
  char line[] = "first,second,third";
  CTokenList tokens;
  tokens.Init(line);
  ExpectBoxes boxes;
  char buffer[64];
  tokens.Display(nullptr, buffer, sizeof buffer);
  CHECK(boxes.Next().text == "first\nsecond\nthird\n\n3 tokens.");
  tokens.Display(nullptr, buffer, 28);
  CHECK(boxes.Next().text == "first\n...\n\n3 tokens.");
  tokens.Append(nullptr);
  tokens.Display(nullptr, buffer, sizeof buffer);
  CHECK(boxes.Next().text == "Unexpected NULL string");
}
