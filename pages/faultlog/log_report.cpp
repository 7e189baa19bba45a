// Writes the entries of the log, with their details and operations.
#include "pages/faultlog/log_report.h"

#include "pages/faultlog/resource.h"
#include "problems/model/asking.h"
#include "support/system.h"
#include "support/text.h"

namespace {

// Every line of the text starts with a blank, or the printer would take it for a heading.
std::string Block(const std::string& caption, const std::string& text) {
  return "\n" + caption + "\n " + mw::ReplaceAll(text, "\n", "\n ") + "\n";
}

std::string OperationBlocks(const std::vector<MwFixOperation*>& operations) {
  std::string blocks;
  for (MwFixOperation* operation : operations) {
    const auto text = AskText(*operation, &MwFixOperation::GetText);
    if (text) blocks += Block(" " + mw::LoadText(IDS_OPERATION_CAPTION), *text);
  }
  return blocks;
}

std::string DetailBlocks(MwLogDetail& detail) {
  const auto text = AskText(detail, &MwLogDetail::GetText);
  if (!text) return "";
  const auto operations = AskList<MwFixOperation>(detail, &MwLogDetail::GetOperations);
  return Block(" " + mw::LoadText(IDS_DETAIL_CAPTION), *text) + (operations ? OperationBlocks(*operations) : "");
}

std::string EntryBlocks(MwLogEntry& entry) {
  const auto text = AskText(entry, &MwLogEntry::GetText);
  const auto date = AskText(entry, &MwLogEntry::GetDate);
  const auto time = AskText(entry, &MwLogEntry::GetTime);
  const auto details = AskList<MwLogDetail>(entry, &MwLogEntry::GetDetails);
  const auto operations = AskList<MwFixOperation>(entry, &MwLogEntry::GetOperations);
  if (!text || !date || !time || !details || !operations) return "";

  std::string blocks = Block(mw::Format(mw::LoadText(IDS_ENTRY_CAPTION).c_str(), date->c_str(), time->c_str()), *text);
  if (details->empty()) blocks += OperationBlocks(*operations);
  for (MwLogDetail* detail : *details) blocks += DetailBlocks(*detail);
  return blocks;
}

}  // namespace

std::string LogReport(MwItemList& entries) {
  std::string report;
  for (MwLogEntry* entry : ItemsOf<MwLogEntry>(entries)) report += EntryBlocks(*entry);
  return report;
}
