// What a change-monitor client needs of the driver below it.
#pragma once

#include <windows.h>

#include "interfaces/watchsrv.h"

class MonitorDriver {
 public:
  // The value by which the driver knows a process; 0 when there is none.
  virtual DWORD ProcessObject(DWORD processId) const = 0;

  // Whether changes to this file or folder are the system's own business, and stay out of the log.
  virtual bool IsSkipped(const char* path) const = 0;

  // Whether the caller's callback is told the result. If not, a later stop must tell of a log that was not written.
  virtual bool CallbackGetsResult() const { return true; }

  virtual bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const = 0;

  // The input may be a pointer itself, where a call takes the address of a record.
  template <typename Input, typename Output>
  bool Call(watchsrv::ControlCode code, Input& input, Output& output) const {
    return Control(code, &input, sizeof input, &output, sizeof output);  // NOLINT(bugprone-sizeof-expression)
  }

  // For the calls whose output says nothing.
  template <typename Input>
  bool Call(watchsrv::ControlCode code, Input& input) const {
    DWORD output = 0;
    return Call(code, input, output);
  }

 protected:
  ~MonitorDriver() = default;
};
