// The detail item of a conflict.
#pragma once

#include <cstddef>

#include "problems/model/problem.h"

#ifdef mwconflc_EXPORTS
#define MWCONFLC_CLASS MW_EXPORTED_CLASS
#else
#define MWCONFLC_CLASS
#endif

class MWCONFLC_CLASS DriverProblem : public StringElem {
 public:
  DriverProblem();
  explicit DriverProblem(MW_List* owner);
  // Copies the strings; NULL stays NULL.
  DriverProblem(MW_List* owner, char* driver, char* extra, char* third, char* application);
#ifndef mwconflc_EXPORTS
  // The same for the suite's own callers, with constant texts. Compiled into each.
  DriverProblem(MW_List* owner, const char* driver, const char* extra, const char* third, const char* application)
      : DriverProblem(owner, InText(driver), InText(extra), InText(third), InText(application)) {}
#endif
  MW_SHALLOW_COPY(DriverProblem);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~DriverProblem() override;

  // Owned strings, in the order of the stored record.
  char* driver = nullptr;  // the driver's file name
  char* extra = nullptr;   // the last field of the database entry
  char* third = nullptr;
  char* application = nullptr;  // the path of the application's file
};

MW_DEFINE_SHALLOW_COPY(DriverProblem);

#if defined(_WIN32)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The factory and other libraries that take the detail items of a conflict find the strings here.
static_assert(sizeof(DriverProblem) == 48 && offsetof(DriverProblem, driver) == 32 &&
              offsetof(DriverProblem, application) == 44);
#pragma GCC diagnostic pop
#endif
