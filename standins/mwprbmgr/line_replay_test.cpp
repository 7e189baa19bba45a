// Following logged line operations in a file that has changed since.
#include "standins/mwprbmgr/line_replay.h"

#include "testkit/testkit.h"

namespace {

std::optional<std::string> Replay(long code, const char* line, const char* other, const char* before, const char* after,
                                  const std::string& present, Direction direction) {
  const FileChange change = {"file", {true, before}, {true, after}};
  return ReplayLineOperations({{code, {line, other, "file"}, "file"}}, change, present, direction);
}

}  // namespace

TEST_CASE("each line operation is followed both ways, and leaves all other bytes alone") {
  const struct {
    long code;
    const char *line, *other, *before, *after;
  } cases[] = {
      {kOpLineInsertedBefore, "n", "b", "a\nb\n", "a\nn\nb\n"}, {kOpLineInsertedAfter, "n", "a", "a\nb\n", "a\nn\nb\n"},
      {kOpLineRemovedBefore, "a", "b", "a\nb\n", "b\n"},        {kOpLineRemovedAfter, "b", "a", "a\nb\n", "a\n"},
      {kOpLineReplaced, "a", "n", "a\nb\n", "n\nb\n"},          {kOpLineRemovedBefore, "a", "", "a\r\n", ""},
  };
  const std::string later = "\r\nadded later\x1A";
  for (const auto& [code, line, other, before, after] : cases) {
    CHECK(Replay(code, line, other, before, after, after + later, Direction::Undo) == before + later);
    CHECK(Replay(code, line, other, before, after, before + later, Direction::Redo) == after + later);
  }
  CHECK(Replay(kOpLineRemovedAfter, "b", "a", "a\nb\n", "a\n", "x\r\na", Direction::Undo) == "x\r\na\r\nb\r\n");
}

TEST_CASE("an operation is not followed when its place is in doubt or the log does not tell all") {
  for (const char* present : {"x\n", "a\na\n", "a\nx\nb\n"}) {
    CHECK_FALSE(Replay(kOpLineRemovedAfter, "b", "a", "a\nb\n", "a\n", present, Direction::Undo));
  }
  CHECK_FALSE(Replay(kOpLineRemovedAfter, "b", "a", "a\nb\nunlogged\n", "a\n", "a\nx\n", Direction::Undo));
}
