// Keeping the host's title-bar buttons disabled while a page works.
#include "pages/shared/title_bar.h"

#include <memory>

#include "interfaces/halostage.h"
#include "support/handle.h"

namespace mw {
namespace {

constexpr char kIdsProperty[] = "DLAFOCXTitleBarIds";
constexpr char kStatesProperty[] = "DLAFOCXTitleBarStates";
constexpr char kCounterProperty[] = "DLAFOCXTitleBarCounter";

IFrameTitleBar* TitleBarOf(HWND page) {
  return static_cast<IFrameTitleBar*>(GetPropA(page, halostage::kTitleBarProperty));
}

std::unique_ptr<WORD[]> TakeArray(HWND page, const char* property) {
  return std::unique_ptr<WORD[]>(static_cast<WORD*>(RemovePropA(page, property)));
}

}  // namespace

void SaveTitleBar(HWND page) {
  IFrameTitleBar* titleBar = TitleBarOf(page);
  // A second save would note "disabled" as the state to go back to.
  if (!titleBar || GetPropA(page, kCounterProperty)) return;

  WORD* hostIds = nullptr;
  LONG count = 0;
  if (titleBar->GetButtonIds(&hostIds, &count) != S_OK) return;
  const ScopeExit freeHostIds([&] { CoTaskMemFree(hostIds); });
  if (count <= 0) return;

  auto ids = std::make_unique<WORD[]>(count);
  auto states = std::make_unique<WORD[]>(count);
  for (LONG index = 0; index < count; ++index) {
    ids[index] = hostIds[index];
    titleBar->GetButtonState(ids[index], &states[index]);
    titleBar->SetButtonState(ids[index], halostage::kButtonDisabled);
  }
  SetPropA(page, kStatesProperty, states.release());
  SetPropA(page, kIdsProperty, ids.release());
  SetPropA(page, kCounterProperty, reinterpret_cast<HANDLE>(count));
}

void RestoreTitleBar(HWND page) {
  IFrameTitleBar* titleBar = TitleBarOf(page);
  if (!titleBar) return;

  const LONG count = reinterpret_cast<LONG>(RemovePropA(page, kCounterProperty));
  const auto ids = TakeArray(page, kIdsProperty);
  const auto states = TakeArray(page, kStatesProperty);
  if (!ids || !states) return;
  for (LONG index = 0; index < count; ++index) titleBar->SetButtonState(ids[index], states[index]);
}

}  // namespace mw
