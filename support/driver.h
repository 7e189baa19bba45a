// The one way to a driver. It may be a VxD, a device of the system, or a DLL that has the driver's file name and
// exports a function "DeviceIoControl" with the arguments of the system's own.
//
// Never open "\\.\<path>" directly: anywhere but on Windows 9x, the flag that loads a VxD deletes the file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/handle.h"

namespace mw {

class Driver {
 public:
  // Loads a driver file until this object goes. A bare name is looked for as a program would be. A real VxD loads on
  // Windows 9x only. After a failure GetLastError tells why, here and in OpenDevice.
  static std::optional<Driver> Load(const std::string& file);

  // A device that the system has loaded itself, by its bare name: "VWin32", or "NT_Crash" with an access.
  static std::optional<Driver> OpenDevice(const std::string& name, DWORD access = 0);

  // Some drivers answer in their input buffer.
  bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const;

  // Whether the driver is a DLL: it then runs inside this process, and knows processes and threads by their ids.
  bool IsLibrary() const { return static_cast<bool>(library_); }

  // The value by which this driver knows a process or a thread. For a VxD, `kernelObject` finds it from the id.
  DWORD Identify(DWORD id, DWORD (*kernelObject)(DWORD id)) const { return IsLibrary() ? id : kernelObject(id); }

 private:
  using ControlFunction = BOOL WINAPI(HANDLE, DWORD, void*, DWORD, void*, DWORD, DWORD*, OVERLAPPED*);

  Driver(Handle device, Module library, ControlFunction* control);
  static std::optional<Driver> LoadAsLibrary(const std::string& path);
  static std::optional<Driver> Open(const std::string& name, DWORD access, DWORD creation, DWORD flags);

  Handle device_;
  Module library_;
  ControlFunction* control_;
};

}  // namespace mw
