// Turns the matching entries of a database into problems and their details.
#include "problems/fixes/mwconflc/conflict_walk.h"

#include <memory>
#include <new>

#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mwutilex/mwutilex.h"
#include "problems/fixes/library_string.h"
#include "problems/fixes/mwconflc/mwconflc.h"
#include "problems/fixes/mwconflc/profile_section.h"
#include "problems/fixes/mwconflc/resource.h"
#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/model/ignore_id.h"
#include "problems/model/problem_dll.h"
#include "support/path.h"

namespace conflicts {
namespace {

// The fields of an entry's value.
constexpr size_t kDriverChecksumField = 0;
constexpr size_t kActiveField = 1;
constexpr size_t kKindField = 2;
constexpr size_t kExtraField = 8;

// A file that cannot be opened has the checksum 0.
constexpr size_t kShortestChecksum = 2;
constexpr int kIgnoreIdSize = 516;

std::string ChecksumOf(const std::string& path) {
  DWORD size = 0;
  WORD date = 0;
  WORD time = 0;
  char text[kDwordTextSize];
  mwDwordToAlpha(mwGetCRCEx(path.c_str(), &size, &date, &time), text);
  return text;
}

bool IsInstalledDriver(const std::string& name, std::string_view checksum) {
  const std::string path = mw::JoinPath(mw::SystemFolder(), name);
  return mwFileExists(path.c_str()) && ChecksumOf(path) == checksum;
}

}  // namespace

int ConflictWalk::Run(const std::string& database) {
  checksum_ = ChecksumOf(application_);
  std::string section = kConflictSection;
  if (checksum_.size() < kShortestChecksum || !mw_tcsSimpleEncrypt(section.data())) return kCheckRan;
  int result = kCheckRan;
  VisitSection(database, section, [&](char* key, char* value) {
    if (!*value) result = kCheckStopped;
    if (!*value || !mw_tcsSimpleDecrypt(key) || !mw_tcsSimpleDecrypt(value)) return false;
    Examine(key, value);
    return true;
  });
  return result;
}

void ConflictWalk::Examine(std::string_view key, std::string_view value) {
  const size_t comma = key.find(',');
  if (comma == key.npos || key.substr(0, comma) != checksum_) return;
  const auto fields = mw::Split(value, ',');
  if (fields.size() <= kExtraField || fields[kActiveField] != "TRUE") return;

  const std::string driver(key.substr(comma + 1));
  const std::string extra(fields[kExtraField]);
  if (fields[kKindField] == "UPDATE_DRIVER" && IsInstalledDriver(driver, fields[kDriverChecksumField])) {
    const std::string text =
        mw::Format(LibraryString(IDS_DRIVER_CONFLICT).c_str(), driver.c_str(), application_.c_str());
    AddDetail(PROBLEM_DRIVER_CONFLICT, text, driver, extra);
  } else if (fields[kKindField] == "PATCH_SOFTWARE") {
    const std::string text = mw::Format(LibraryString(IDS_PATCH_AVAILABLE).c_str(), application_.c_str());
    AddDetail(PROBLEM_PATCH_AVAILABLE, text, driver, extra);
  }
}

void ConflictWalk::AddDetail(int problemId, const std::string& text, const std::string& driver,
                             const std::string& extra) {
  const std::string problemIgnoreId = IgnoreId(problemId, nullptr);
  const std::string detailIgnoreId = IgnoreId(problemId, text.c_str());
  if (lmaSkipProblem(window_, problemIgnoreId.c_str()) || lmaSkipProblem(window_, detailIgnoreId.c_str())) return;

  auto detail = std::make_unique<DriverProblem>(nullptr, InText(driver.c_str()), InText(extra.c_str()), nullptr,
                                                InText(application_.c_str()));
  auto* problem = static_cast<ProblemElem*>(problems_.find(kPrimaryKey, &problemId));
  if (!problem) problem = new ProblemElem(&problems_, problemId, LibraryString(IDS_CATEGORY).c_str());
  if (!detail->SetText(text.c_str()) || !ReplaceOwnedString(detail->ignoreId, detailIgnoreId.c_str()) ||
      !ReplaceOwnedString(problem->ignoreId, problemIgnoreId.c_str()) || !problem->EnsureSubProblems()) {
    throw std::bad_alloc();
  }
  problem->subProblems->insert_after(nullptr, detail.release());
}

std::string ConflictWalk::IgnoreId(int problemId, const char* detailText) const {
  const std::string key = mw::Format("%s:%u", LibraryString(IDS_CHECK_NAME).c_str(), problemId);
  char id[kIgnoreIdSize] = "";
  if (lmaWSMComposeId(window_, key.c_str(), detailText, nullptr, id, sizeof id) || !detailText) return id;
  // A detail that is too long for an id must still be possible to ignore.
  return DetailIgnoreId(IgnoreId(problemId, nullptr), detailText);
}

}  // namespace conflicts
