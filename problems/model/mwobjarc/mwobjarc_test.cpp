// Every persistent class through the factory and a real stream.
#include "problems/model/mwobjarc/mwobjarc.h"

#include <set>
#include <typeinfo>

#include "interfaces/mwputl32_stream.h"
#include "interfaces/problem_classes.h"
#include "problems/fixes/mwconflc/driver_problem.h"
#include "problems/model/mwmprb32/mwmprb32.h"
#include "testkit/testkit.h"

using namespace std::string_literals;

namespace {

using Object = std::unique_ptr<MwPersistentObject>;

std::string BytesOf(const GUID& clsid) { return {reinterpret_cast<const char*>(&clsid), sizeof clsid}; }

std::string Saved(MwPersistentObject& object) {
  MwMemoryStream stream;
  REQUIRE(MwSavePersistentObject(&stream, &object));
  return stream.Bytes();
}

Object Loaded(std::string_view record) {
  MwMemoryStream stream(record);
  GUID clsid = {};
  MwPersistentObject* object = nullptr;
  if (stream.ReadBytes(&clsid, sizeof clsid)) MwLoadPersistentObject(&stream, &clsid, &object);
  return Object(object);
}

void Fill(MwPersistentObject&) {}

void Fill(StringElem& item) {
  item.SetText("a detail");
  item.ignoreId = NewOwnedString("detail id");
  item.fixed = 1;
}

void Fill(ParamLookupTable& table) { table.Add("name", "value"); }

void Fill(MwGenericDataList& values) { values.add("text", 4, MwGenericDataList::kTextType); }

void Fill(StrElemPlusData& item) {
  Fill(static_cast<StringElem&>(item));
  item.add_value(InText("\1\2"), 2, 7);
}

void Fill(ProblemElem& problem) {
  problem.problemId = 4000;
  problem.severity = kLevelTip;
  problem.title = NewOwnedString("a title");
  problem.AddParameter("a parameter");
  Fill(*new StrElemPlusData(problem.EnsureSubProblems()));
  new DriverProblem(problem.subProblems, "a.drv", "extra", nullptr, "C:\\a.exe");
}

template <class Class>
Object Filled() {
  auto object = std::make_unique<Class>();
  Fill(*object);
  if constexpr (requires { object->fields; }) {
    for (char*& field : object->fields) field = NewOwnedString("a field");
  }
  return object;
}

std::vector<Object> OneOfEachClass() {
  std::vector<Object> objects;
  for (const auto make : {Filled<ProblemElem>, Filled<StringElem>, Filled<ParamLookupTable>, Filled<StrElemPlusData>,
                          Filled<MwGenericDataList>, Filled<DriverProblem>}) {
    objects.push_back(make());
  }
#define ADD_FILLED(Name, ...) objects.push_back(Filled<Name>());
  ALL_PROBLEM_LIBRARY_CLASSES(ADD_FILLED)
  return objects;
}

}  // namespace

TEST_CASE("all 43 classes survive save and load, and no record that is cut short loads") {
  std::set<std::string> identifiers;
  for (const Object& object : OneOfEachClass()) {
    const std::string name = typeid(*object).name();
    CAPTURE(name);
    const std::string record = Saved(*object);
    GUID clsid = {};
    object->GetCLSID(&clsid);
    CHECK(record.starts_with(BytesOf(clsid) + "\1\0"s));
    identifiers.insert(BytesOf(clsid));

    const Object loaded = Loaded(record);
    REQUIRE(loaded);
    CHECK(typeid(*loaded).name() == name);
    CHECK(Saved(*loaded) == record);
    for (size_t length = 0; length < record.size(); ++length) CHECK_FALSE(Loaded(record.substr(0, length)));
    CHECK_FALSE(Loaded(BytesOf(clsid) + "\2\0"s + record.substr(sizeof clsid + 2)));
  }
  CHECK(identifiers.size() == 43);
}

TEST_CASE("a loaded problem has its values and its details of their own classes") {
  const Object loaded = Loaded(Saved(*Filled<FilesToBeFound>()));
  auto& problem = dynamic_cast<FilesToBeFound&>(*loaded);
  CHECK((problem.problemId == 4000 && problem.severity == kLevelTip && problem.causer == nullptr));
  CHECK(problem.GetTitle() == "a title"s);
  CHECK(problem.parameters[0] == "a parameter"s);

  const std::vector<StringElem*> details = ElementsOf<StringElem>(problem.GetSubProblems());
  REQUIRE(details.size() == 2);
  auto& first = dynamic_cast<StrElemPlusData&>(*details[0]);
  CHECK((first.GetText() == "a detail"s && first.GetLength() == 8 && first.fixed == 1 && first.verify()));
  CHECK(std::memcmp(first.get_data(0, nullptr, nullptr), "\1\2", 2) == 0);
  CHECK(dynamic_cast<DriverProblem&>(*details[1]).application == "C:\\a.exe"s);
  CHECK(ProgmanProblem(nullptr, 1).category == "PROGRAM MANAGER"s);
}

TEST_CASE("records have their fixed layout, and one with the wrong class in any place is refused") {
  const std::string head = "\xE0\x9D\x98\x5B\xEE\x12\xD1\x11\xAC\x8C\0\0\xB4\x36\x37\x09\1\0\xAB\xCC\xAD\xAA"s;
  const std::string values = "\xC0\x24\x87\x9A\x04\x13\xD1\x11\xAC\x8C\0\0\xB4\x36\x37\x09\1\0\1\0\7\0\2\0\1\2"s;
  const std::string base = Saved(*Filled<StringElem>());
  CHECK(Saved(*Filled<StrElemPlusData>()) == head + values + base);
  CHECK(Loaded(head + BytesOf(kNoObjectClsid) + base));
  CHECK_FALSE(Loaded(head + base + base));
  CHECK_FALSE(Loaded(head + values + BytesOf(kMapletClsid) + base.substr(sizeof(GUID))));
  CHECK_FALSE(Loaded(BytesOf(kNoObjectClsid) + "\1\0"s));

  std::string ini = Saved(*Filled<IniProblem>());
  CHECK(ini.starts_with("\x00\x90\x10\x7B\x74\xDE\xD0\x11\xAC\x8C\0\0\xB4\x36\x37\x90"s));
  ini[15] = '\x09';
  CHECK_FALSE(Loaded(ini));

  // A problem's record ends with the count of its details.
  ProblemElem empty;
  const std::string withOneDetail = Saved(empty).substr(0, Saved(empty).size() - 4) + "\1\0\0\0"s;
  CHECK(Loaded(withOneDetail + base));
  CHECK_FALSE(Loaded(withOneDetail + values));
  std::string nested;
  for (int i = 0; i < 50'000; ++i) nested += withOneDetail;
  CHECK_FALSE(Loaded(nested));
}
