// Writes a profile as text, and the default settings.
#include "problems/fixes/profdata32/ini_export.h"

#include <windows.h>

#include "problems/fixes/profdata32/vocabulary.h"
#include "support/file.h"
#include "support/text.h"

namespace profdata {
namespace {

// Writes until a write fails.
class IniWriter {
 public:
  explicit IniWriter(const std::string& path) : path_(path) {}

  void Write(const std::string& section, const std::string& key, const std::string& value = "") {
    sound_ = sound_ && WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str());
  }

  // Windows 9x keeps the file in a cache until it is told to let go.
  bool Finish() const {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return sound_;
  }

 private:
  std::string path_;
  bool sound_ = true;
};

std::string Describe(const PpfSolutionRecord& solution) {
  return mw::Join({NameOf(kFixTypes, solution.fixType), NameOf(kFixActions, solution.fixAction),
                   NameOf(kAfterFixActions, solution.afterFixAction), NameOf(kUndoChoices, solution.undo),
                   NameOf(kFixStyles, solution.fixStyle), NameOf(kFixScopes, solution.fixScope)},
                  ", ");
}

void WriteProblem(IniWriter& ini, const Problem& problem) {
  const PpfProblemRecord& record = problem.record;
  const std::string section = std::to_string(record.id);
  ini.Write(section, "Type",
            mw::Format("%s, %s", NameOf(kMajorTypes, record.majorType), NameOf(kMinorTypes, record.minorType)));
  ini.Write(section, "Severity", NameOf(kSeverities, record.severity));
  ini.Write(section, "ShowProblemType", NameOf(kShowTypes, record.showType));
  ini.Write(section, "DisplayProblem", NameOf(kDisplayChoices, record.display));
  for (const PpfSolutionRecord& solution : problem.solutions) {
    ini.Write(section, std::to_string(solution.id), Describe(solution));
  }
  ini.Write(section, "OS", NameOf(kOperatingSystems, record.operatingSystem));
}

void WriteFileKinds(IniWriter& ini, const std::string& section) {
  ini.Write(section, "Network Files (I/0)");
  ini.Write(section, "System Files");
}

}  // namespace

bool WriteProfile(const std::string& path, const Profile& profile, const std::vector<Problem>& problems) {
  // Written anew beside the export, since the INI writer would keep what an earlier version of the profile had and
  // this one has not.
  mw::RecoverReplacement(path);
  const std::string fresh = mw::NewVersionPath(path);
  IniWriter ini(fresh);
  ini.Write("Header", "Version", std::to_string(profile.version));
  ini.Write("Header", "Definition", profile.name);
  for (const Problem& problem : problems) WriteProblem(ini, problem);
  const bool written = ini.Finish() && mw::SwapIn(fresh, path);
  if (!written) mw::RemoveFile(fresh);
  return written;
}

bool WriteDefaultSettings(const std::string& path) {
  IniWriter ini(path);
  WriteFileKinds(ini, "FixTypes");
  ini.Write("FixTypes", "AutoFix", "1");
  ini.Write("FixTypes", "Priority", "1");
  for (const Term& major : kMajorTypes) {
    ini.Write("CheckTypes", major.name, "0");
    for (const Term& minor : TermsWithExtra(kMinorTypes, major.id)) {
      ini.Write(major.name, minor.name);
      WriteFileKinds(ini, std::string(major.name) + "." + minor.name);
    }
  }
  ini.Write("Others", "CrashProtector", "0");
  ini.Write("Others", "VendrakMonitor", "0");
  ini.Write("Others", "MaxSnapshots", "10");
  for (const char* key : {"Type", "MailType", "Sender", "SenderPassword", "Receiver", "SNMP Manager Addr"}) {
    ini.Write("TroubleTicket", key);
  }
  return ini.Finish();
}

}  // namespace profdata
