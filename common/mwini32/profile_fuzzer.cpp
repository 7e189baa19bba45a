// Parses any bytes as a profile file. What is written back must read back as the same profile, since every flush of a
// cached file writes it whole.
#include <cstdint>
#include <cstdlib>

#include "common/mwini32/profile.h"

using mw::ini::Profile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Profile profile;
  profile.Parse({reinterpret_cast<const char*>(data), size});
  const std::string written = profile.Text(Profile::Style::File);
  profile.Text(Profile::Style::Dump);

  Profile reread;
  reread.Parse(written);
  if (reread.Text(Profile::Style::File) != written || reread.SectionNames() != profile.SectionNames()) std::abort();

  // An edit of the first section, as a caller makes it, is found again at once.
  if (mw::ini::CachedSection* section = reread.Find(reread.SectionNames().c_str())) {
    section->Write("key", "value");
    const std::string* value = section->Read("KEY");
    if (!value || *value != "value") std::abort();
  }
  return 0;
}
