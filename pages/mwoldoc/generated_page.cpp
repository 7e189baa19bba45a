// Writes the pages that the documents page makes up.
#include "pages/mwoldoc/generated_page.h"

#include "pages/dlhtml/dlhtml.h"
#include "support/file.h"

namespace mw {

void WriteGeneratedPage(const std::string& path, const std::string& body) {
  File file = File::Create(path);
  StringToHTMFile(file.Get(), ("\r\n<HTML>\r\n<HEAD>\r\n</HEAD>\r\n" + body).c_str());
  CloseHTMFile(file.Release());
}

}  // namespace mw
