// The owner-drawn list against a real list box and a parent of someone else's.
#include <memory>
#include <string>
#include <vector>

#include "support/listbox/list_box.h"
#include "testkit/testkit.h"

namespace {

struct Note {
  std::string text;
  std::shared_ptr<int> alive;
};

class NoteList final : public mw::RowList<Note> {
 public:
  std::vector<std::string> drawn;
  std::function<void(int code)> onNotify;

 private:
  SIZE Measure(const Note& note, HDC dc, const RECT& client) override {
    return mw::MeasureText(dc, NormalFont(), note.text, mw::WidthOf(client));
  }

  void Draw(const Note& note, const DRAWITEMSTRUCT& item) override {
    mw::RowPainter(item, mw::RowColors::Of(item, mw::RowColors::Window())).Text(NormalFont(), note.text, item.rcItem);
    drawn.push_back(note.text);
  }

  void OnNotify(int code) override {
    if (const auto notify = onNotify) notify(code);
  }
};

struct Placeholder {
  ~Placeholder() { DestroyWindow(window); }

  HWND window = CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<int> rows = std::make_shared<int>();
};

}  // namespace

TEST_CASE_FIXTURE(Placeholder, "rows are as high as their wrapped text, up to the system's limit, and are drawn") {
  NoteList list;
  REQUIRE(list.Create(window));
  CHECK_FALSE(list.Create(window));
  list.Add({"short"});
  list.Add({"C:\\" + std::string(60, 'W')});
  list.Add({std::string(5000, 'W')});

  const LRESULT line = list.Send(LB_GETITEMHEIGHT, 0);
  CHECK(line > 8);
  CHECK(list.Send(LB_GETITEMHEIGHT, 1) >= 3 * line);
  CHECK(list.Send(LB_GETITEMHEIGHT, 2) == 255);
  CHECK(mw::test::WaitUntil([&] { return list.drawn.size() >= 3; }));

  CHECK(list.SelectedRow() == nullptr);
  CHECK(list.Select(0));
  CHECK(list.SelectedRow()->text == "short");
  CHECK(list.RowAt(3) == nullptr);
}

TEST_CASE_FIXTURE(Placeholder, "a list frees its rows and leaves the parent as it was") {
  const LONG procedure = GetWindowLongA(window, GWL_WNDPROC);
  {
    NoteList list;
    REQUIRE(list.Create(window, {.extraStyle = LBS_MULTIPLESEL, .property = {"NOTES", &list}}));
    CHECK(GetPropA(window, "NOTES") == &list);
    for (const char* text : {"a", "b", "c"}) list.Add({text, rows});
    CHECK(list.SelectedIndex() == -1);
    list.Send(LB_SETSEL, TRUE, 2);
    CHECK(list.SelectedIndex() == 2);
    CHECK(list.Remove(0));
    CHECK(rows.use_count() == 3);
  }
  CHECK(rows.use_count() == 1);
  CHECK(GetWindowLongA(window, GWL_WNDPROC) == procedure);
  CHECK(GetPropA(window, "NOTES") == nullptr);
  CHECK(GetWindow(window, GW_CHILD) == nullptr);
}

TEST_CASE_FIXTURE(Placeholder, "a list outlives its parent, and may be destroyed by its own notification") {
  auto list = std::make_unique<NoteList>();
  REQUIRE(list->Create(window));
  list->Add({"a", rows});

  SUBCASE("the parent goes first") {
    DestroyWindow(window);
    CHECK(list->Window() == nullptr);
    CHECK(list->Add({"b", rows}) == LB_ERR);
  }
  SUBCASE("the notification destroys the list") {
    list->onNotify = [&](int code) {
      if (code == LBN_DBLCLK) list.reset();
    };
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(0, LBN_DBLCLK), reinterpret_cast<LPARAM>(list->Window()));
    CHECK(list == nullptr);
  }
  CHECK(rows.use_count() == 1);
}
