// The uninstall product's core library, which knows which programs use which files, and that product's settings.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/velmor.h"

namespace undo {

struct CoreLibrary {
  /// Loads the library once, and keeps it for the life of the process. Null when the product is not installed, or its
  /// library is too old or lacks an entry point.
  static const CoreLibrary* Load();
  /// Null until Load has succeeded.
  static const CoreLibrary* Loaded();

  std::string DatabasePath() const;
  std::string ExceptionsPath() const;

  HMODULE module;
  std::string folder;
  decltype(VELMOR_CreateFileDataBase)* create;
  decltype(VELMOR_LoadFileDataBase)* load;
  decltype(VELMOR_UpdateFileDataBase)* update;
  decltype(VELMOR_GenerateFileDataBase)* generate;
  decltype(VELMOR_CloseFileDataBase)* close;
  decltype(VELMOR_GetLinkedFiles)* getLinkedFiles;
};

DWORD ScanMode();
bool MayScanDrive(char letter);

/// Whether the product's settings say that no other program uses the file.
bool IsListedAsUnshared(const std::string& path);

}  // namespace undo
