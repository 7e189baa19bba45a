// A control for the tests that registers itself in the place of the web browser, which under Wine can load no page.
// It "loads" any page a moment after it is asked to, and notes each print command in kPrintNotes as
// "PAGE COMMAND OPTION;".
#pragma once

inline constexpr char kBrowserServerKey[] = R"(CLSID\{EAB22AC3-30C1-11CF-A7EB-0000C05BAE0B}\InprocServer32)";
inline constexpr char kPrintNotes[] = R"(C:\Work\printed.txt)";
