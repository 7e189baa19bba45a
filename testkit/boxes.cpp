#include "testkit/boxes.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "support/system.h"
#include "testkit/programs.h"

namespace mw::test {

// The thread that looks for boxes, and what it shares with the test's own.
class BoxWatch {
 public:
  static BoxWatch& Instance() {
    static auto& watch = *new BoxWatch;  // never destroyed: its thread runs until the process ends
    return watch;
  }

  // Runs for as long as the test's thread lives.
  void Run(HANDLE testThread) {
    constexpr DWORD kInterval = 100;
    while (WaitForSingleObject(testThread, kInterval) == WAIT_TIMEOUT) {
      std::erase_if(handled_, [](HWND box) { return !IsWindow(box); });
      for (HWND dialog = nullptr; (dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr));) {
        if (IsWindowVisible(dialog) && IsMessageBox(dialog) && handled_.insert(dialog).second) Answer(Window(dialog));
      }
    }
  }

  CriticalSection section;
  ExpectBoxes* expected = nullptr;
  bool sawUnexpected = false;
  std::string testName;

 private:
  static bool IsMessageBox(HWND dialog) { return GetDlgItem(dialog, kIconId) && GetDlgItem(dialog, kTextId); }

  void Answer(const Window& window) {
    const Box box{window.Text(), Window(GetDlgItem(window.Get(), kTextId)).Text()};
    const Lock lock(section);
    if (expected) {
      const int answer = expected->Record(box);
      if (answer != kLeaveOpen) Press(window, {answer});
      return;
    }
    sawUnexpected = true;
    std::printf("ERROR: unexpected message box in \"%s\": [%s] %s\n", testName.c_str(), box.title.c_str(),
                box.text.c_str());
    std::fflush(stdout);
    Press(window, {IDCANCEL, IDNO, IDABORT});
  }

  // Presses the first of the buttons that the box has, or else OK.
  static void Press(const Window& box, std::initializer_list<int> buttons) {
    const auto* button = std::ranges::find_if(buttons, [&](int id) { return GetDlgItem(box.Get(), id) != nullptr; });
    PostMessageA(box.Get(), WM_COMMAND, button == buttons.end() ? IDOK : *button, 0);
  }

  static constexpr int kIconId = 0x440;
  static constexpr int kTextId = 0xFFFF;

  std::set<HWND> handled_;
};

namespace {

// Tells the watch which test is running.
struct TestNames : doctest::IReporter {
  explicit TestNames(const doctest::ContextOptions&) {}

  void test_case_start(const doctest::TestCaseData& test) override {
    const Lock lock(BoxWatch::Instance().section);
    BoxWatch::Instance().testName = test.m_name;
  }

  void report_query(const doctest::QueryData&) override {}
  void test_run_start() override {}
  void test_run_end(const doctest::TestRunStats&) override {}
  void test_case_reenter(const doctest::TestCaseData&) override {}
  void test_case_end(const doctest::CurrentTestCaseStats&) override { std::fflush(stdout); }
  void test_case_exception(const doctest::TestCaseException&) override {}
  void subcase_start(const doctest::SubcaseSignature&) override {}
  void subcase_end() override {}
  void log_assert(const doctest::AssertData&) override {}
  void log_message(const doctest::MessageData&) override {}
  void test_case_skipped(const doctest::TestCaseData&) override {}
};

}  // namespace

void WatchForBoxes() {
  doctest::registerReporter<TestNames>("names", 0, false);
  StartThread([&watch = BoxWatch::Instance(), testThread = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId())] {
    watch.Run(testThread);
    TerminateProcess(GetCurrentProcess(), 1);  // a stack overflow ends only its own thread
  });
}

bool SawUnexpectedBox() {
  const Lock lock(BoxWatch::Instance().section);
  return BoxWatch::Instance().sawUnexpected;
}

ExpectBoxes::ExpectBoxes(std::vector<int> answers) : answers_(std::move(answers)) {
  const Lock lock(BoxWatch::Instance().section);
  outer_ = std::exchange(BoxWatch::Instance().expected, this);
}

ExpectBoxes::~ExpectBoxes() {
  const Lock lock(BoxWatch::Instance().section);
  BoxWatch::Instance().expected = outer_;
}

int ExpectBoxes::Record(const Box& box) {
  seen_.push_back(box);
  return answers_[std::min(seen_.size(), answers_.size()) - 1];
}

Box ExpectBoxes::Next() {
  if (!WaitUntil([&] { return Seen().size() > taken_; })) FAIL("no message box came");
  return Seen().at(taken_++);
}

std::vector<Box> ExpectBoxes::Seen() const {
  const Lock lock(BoxWatch::Instance().section);
  return seen_;
}

}  // namespace mw::test
