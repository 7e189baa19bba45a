// The files that the sample problems are about.
#pragma once

inline constexpr char kSampleFolder[] = "C:\\Samples";
inline constexpr char kSampleConfig[] = "C:\\Samples\\SAMPLE.CFG";
inline constexpr char kSampleJunk[] = "C:\\Samples\\JUNK.TMP";

// Names the wanted files of the folder, one a line. It is planted with the name of kSampleNeeded.
inline constexpr char kSampleWantedList[] = "C:\\Samples\\WANTED.TXT";
inline constexpr char kSampleNeeded[] = "C:\\Samples\\NEEDED.TXT";

// The two problems that no fix mends are reported while these exist.
inline constexpr char kSampleStubborn[] = "C:\\Samples\\STUBBORN";
inline constexpr char kSampleAdvice[] = "C:\\Samples\\ADVICE";

// While kSampleHold exists, the check and the fixes wait at their start and pump messages, as a slow one would.
// kSampleHolding exists while one of them waits.
inline constexpr char kSampleHold[] = "C:\\Samples\\HOLD";
inline constexpr char kSampleHolding[] = "C:\\Samples\\HOLDING";

// While kSampleKill exists, the Nth change of a file by the fixes of a process ends that process with kSampleKilled, as
// a kill would: once the change is logged when the file holds "logged N", and once the file is written as well when it
// holds "written N".
inline constexpr char kSampleKill[] = "C:\\Samples\\KILL";
inline constexpr int kSampleKilled = 3;

// kSampleConfig as it is planted, and after the automatic fix. Like the real line editor, a fix drops empty lines.
inline constexpr char kBrokenConfig[] = "first\r\nBROKEN one\r\n\r\nmiddle\nBROKEN two\r\nlast";
inline constexpr char kMendedConfig[] = "first\r\nMENDED one\r\nmiddle\r\nMENDED two\r\nlast\r\n";
