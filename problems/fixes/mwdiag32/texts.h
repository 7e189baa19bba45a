// The texts of mwdiag32 that have a fallback.
#pragma once

#include <string>

#include "problems/fixes/mwdiag32/resource.h"
#include "support/system.h"

inline std::string TextOr(UINT id, const char* fallback) {
  const std::string text = mw::LoadText(id);
  return text.empty() ? fallback : text;
}

inline std::string AppName() { return TextOr(IDS_APP_NAME, "Dynalith Mendwell"); }

// Other processes find an open Diagnosis window by it.
inline std::string DiagnosisTitle() { return AppName() + ' ' + mw::LoadText(IDS_WINDOW_TITLE); }
