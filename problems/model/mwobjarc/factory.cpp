// The table from class identifiers to constructors.
#include "problems/model/mwobjarc/factory.h"

#include <iterator>
#include <new>

#include "interfaces/problem_classes.h"
#include "problems/fixes/mwconflc/driver_problem.h"
#include "problems/model/mwmprb32/data_lists.h"

namespace {

struct ClassRow {
  const GUID& clsid;
  MwPersistentObject* (*create)();
};

template <class Class>
MwPersistentObject* Create() {
  return new (std::nothrow) Class;
}

#define CLASS_ROW(Name, ...) {k##Name##Clsid, Create<Name>},

// clang-format off
constexpr ClassRow kClasses[] = {
    CLASS_ROW(ProblemElem)
    CLASS_ROW(StringElem)
    CLASS_ROW(ParamLookupTable)
    CLASS_ROW(StrElemPlusData)
    CLASS_ROW(MwGenericDataList)
    CLASS_ROW(DriverProblem)
    ALL_PROBLEM_LIBRARY_CLASSES(CLASS_ROW)
};
// clang-format on
static_assert(std::size(kClasses) == 43);

}  // namespace

std::unique_ptr<MwPersistentObject> LoadObjectOfClass(MwStream* stream, const GUID& clsid) {
  for (const ClassRow& row : kClasses) {
    if (row.clsid != clsid) continue;
    std::unique_ptr<MwPersistentObject> object(row.create());
    return object && object->Load(stream) ? std::move(object) : nullptr;
  }
  return nullptr;
}
