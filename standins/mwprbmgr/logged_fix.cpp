// The stored form of a log entry, and the wording of its operations.
#include "standins/mwprbmgr/logged_fix.h"

#include <algorithm>

#include "standins/mwprbmgr/description.h"
#include "standins/mwprbmgr/sealed_record.h"
#include "support/text.h"

namespace {

constexpr std::string_view kTag = "MWF1";

// "%1" to "%3" are the operation's texts.
constexpr struct {
  long code;
  const char* wording;
} kWordings[] = {
    {kOpFileCopied, "Copied the file \"%1\" to \"%2\"."},
    {kOpLineInsertedBefore, "Inserted the line \"%1\" in the file \"%3\"."},
    {kOpLineInsertedAfter, "Inserted the line \"%1\" in the file \"%3\"."},
    {kOpLineReplaced, "Replaced the line \"%1\" by \"%2\" in the file \"%3\"."},
    {kOpLineRemovedBefore, "Removed the line \"%1\" from the file \"%3\"."},
    {kOpLineRemovedAfter, "Removed the line \"%1\" from the file \"%3\"."},
    {kOpFileChanged, "Changed the file \"%1\"."},
};

void WriteImage(SealedWriter& writer, const FileImage& image) {
  writer.Dword(image.exists);
  writer.CountedText(image.bytes);
}

FileImage ReadImage(FieldReader& reader) { return {reader.Dword() != 0, reader.CountedText()}; }

void WriteRecord(SealedWriter& writer, const FixRecord& record) {
  writer.Dword(record.code);
  writer.List(record.texts, [](SealedWriter& out, const std::string& text) { out.CountedText(text); });
  writer.CountedText(record.path);
}

FixRecord ReadRecord(FieldReader& reader) {
  return {static_cast<int32_t>(reader.Dword()), ReadList(reader, [](FieldReader& in) { return in.CountedText(); }),
          reader.CountedText()};
}

// The exists flag of an `after` that is not known yet.
constexpr uint32_t kAfterUnknown = 2;

void WriteChange(SealedWriter& writer, const FileChange& change) {
  writer.CountedText(change.path);
  WriteImage(writer, change.before);
  if (change.afterKnown) {
    WriteImage(writer, change.after);
  } else {
    writer.Dword(kAfterUnknown);
    writer.CountedText("");
  }
}

FileChange ReadChange(FieldReader& reader) {
  FileChange change = {reader.CountedText(), ReadImage(reader)};
  const uint32_t exists = reader.Dword();
  change.after = {exists != 0, reader.CountedText()};
  change.afterKnown = exists != kAfterUnknown;
  if (!change.afterKnown) change.after = {};
  return change;
}

void WriteStep(SealedWriter& writer, const FixStep& step) {
  writer.CountedText(step.detailText);
  writer.Dword(step.undone);
  writer.List(step.records, WriteRecord);
  writer.List(step.changes, WriteChange);
}

FixStep ReadStep(FieldReader& reader) {
  return {reader.CountedText(), reader.Dword() != 0, ReadList(reader, ReadRecord), ReadList(reader, ReadChange)};
}

}  // namespace

bool FixStep::IsReversible() const {
  return !changes.empty() && std::ranges::none_of(records, [](const FixRecord& record) { return record.path.empty(); });
}

std::string EncodeLoggedFix(const LoggedFix& fix) {
  SealedWriter writer(kTag);
  writer.Dword(fix.problemId);
  writer.CountedText(fix.text);
  writer.Time(fix.time);
  writer.Dword(fix.byDetail);
  writer.List(fix.steps, WriteStep);
  return writer.Seal();
}

std::optional<LoggedFix> DecodeLoggedFix(std::string_view bytes) {
  FieldReader reader = Unseal(bytes, kTag);
  // Within braces the fields are read in the order in which they stand.
  LoggedFix fix = {static_cast<int>(reader.Dword()), reader.CountedText(), ReadTime(reader), reader.Dword() != 0,
                   ReadList(reader, ReadStep)};
  if (!reader || !reader.AtEnd() || fix.steps.empty()) return std::nullopt;
  return fix;
}

std::string DescribeOperation(const FixRecord& record) {
  for (const auto& [code, wording] : kWordings) {
    if (code == record.code) return FillPlaceholders(wording, record.texts);
  }
  return mw::Format("Operation %ld: %s", record.code, mw::Join(record.texts, ", ").c_str());
}
