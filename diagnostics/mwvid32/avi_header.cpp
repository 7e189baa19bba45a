#include "diagnostics/mwvid32/avi_header.h"

#include <vfw.h>

#include "support/file.h"
#include "support/text.h"

namespace mw::video {
namespace {

using Tag = char[4];

struct ListStart {
  Tag list;
  DWORD listSize;
  Tag listType;
  Tag chunk;
  DWORD chunkSize;
};

struct StreamHeader {
  DWORD type;
  DWORD handler;
  DWORD unread[5];
  DWORD start;
  DWORD alsoUnread[2];
  DWORD quality;  // in hundredths of a percent
  DWORD sampleSize;
};

// The stated sizes are not followed: each piece is expected at its place.
struct FileStart {
  Tag riff;
  DWORD riffSize;
  Tag form;
  ListStart headerList;
  MainAVIHeader main;
  ListStart streamList;
  StreamHeader stream;
};
static_assert(sizeof(FileStart) == 4 + 8 + 20 + 56 + 20 + 48);

bool IsAvi(const FileStart& start) {
  return EqualNoCase(FieldText(start.riff), "RIFF") && FieldText(start.form) == "AVI " &&
         FieldText(start.headerList.listType) == "hdrl" && FieldText(start.headerList.chunk) == "avih" &&
         EqualNoCase(FieldText(start.streamList.list), "LIST") && FieldText(start.streamList.listType) == "strl" &&
         FieldText(start.streamList.chunk) == "strh";
}

}  // namespace

std::string CodeText(DWORD code) {
  const std::string characters(reinterpret_cast<const char*>(&code), sizeof code);
  return Format("%4.4s", characters.c_str());
}

bool ReadAviHeader(const std::string& path, AviInformation& information) {
  FileStart start;
  if (!File::OpenForReading(path).ReadExactly(&start, sizeof start) || !IsAvi(start)) return false;

  information.streamCount = start.main.dwStreams;
  information.streamType = start.stream.type;
  information.compressor = start.stream.handler;
  information.streamStart = start.stream.start;
  information.totalFrames = start.main.dwTotalFrames;
  information.maxBytesPerSecond = start.main.dwMaxBytesPerSec;
  CopyText(information.compressorText, CodeText(start.stream.handler));
  CopyText(information.videoFormat,
           Format("Video Format: %ldx%ld (%s)", start.main.dwWidth, start.main.dwHeight, information.compressorText));
  CopyText(information.quality, Format("%lu%%", start.stream.quality / 100));
  return true;
}

}  // namespace mw::video
