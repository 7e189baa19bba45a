// File compression, through the four exports.
#include "problems/fixes/mwcmp32/mwcmp32.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <random>

#include "support/file.h"
#include "support/window.h"
#include "testkit/testkit.h"

using namespace mw::test;
using enum CompressResult;

namespace {

constexpr UINT kBinary = 0;
constexpr UINT kAbortMessage = WM_USER + 7;
constexpr WORD kDosDate = (1998 - 1980) << 9 | 6 << 5 | 25;
constexpr WORD kDosTime = 13 << 11 | 30 << 5 | 5;

std::string Words(size_t size) {
  const char* const words[] = {"DEVICE=", "driver ", "C:\\WINDOWS\\", "\r\n", "system ", "1998"};
  std::minstd_rand random;
  std::string text;
  while (text.size() < size) text += words[random() % std::size(words)];
  return text;
}

std::string Noise(size_t size) {
  std::mt19937 random;
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

CompressResult Compress(const std::string& source, const std::string& destination, HWND window = nullptr) {
  return CompressFile(window, source.c_str(), destination.c_str(), &kBinary, window, kAbortMessage);
}

CompressResult Decompress(const std::string& source, const std::string& destination, HWND window = nullptr) {
  return DecompressFile(window, source.c_str(), destination.c_str(), kDosDate, kDosTime, window, kAbortMessage);
}

struct OpenHandle {
  OpenHandle(const std::string& path, int mode) : handle(_open(path.c_str(), mode | _O_BINARY, _S_IREAD | _S_IWRITE)) {}
  ~OpenHandle() { _close(handle); }

  int handle;
};

// An owner whose Cancel button sends WM_COMMAND.
class Owner : public mw::CustomWindow {
 public:
  Owner() { REQUIRE(Create({.className = "CompressionOwner"})); }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) cancelled_ = true;
    if (message == kAbortMessage) *reinterpret_cast<int*>(lParam) = std::exchange(cancelled_, false);
    return CustomWindow::OnMessage(message, wParam, lParam);
  }

  bool cancelled_ = false;
};

}  // namespace

TEST_CASE("a file comes back as it was, with the given time and a progress text") {
  const ScratchFolder folder;
  const Owner owner;
  for (const std::string& content : {Noise(30'000), std::string("x"), std::string(70'000, '\0'), Words(100'000)}) {
    REQUIRE(Compress(folder.Write("plain", content), folder / "packed", owner.Window()) == Done);
    CHECK(mw::WindowText(owner.Window()) == "Compressing.  100% completed...");
    REQUIRE(Decompress(folder / "packed", folder / "back", owner.Window()) == Done);
    CHECK(mw::WindowText(owner.Window()) == "Decompressing.  100% completed...");
    CHECK((folder.Read("back") == content));
  }
  CHECK(folder.Read("packed").size() < 25'000);
  const FILETIME written = mw::File::OpenForReading(folder / "back").WriteTime().value();
  WORD date = 0;
  WORD time = 0;
  FileTimeToDosDateTime(&written, &date, &time);
  CHECK(date == kDosDate);
  CHECK(time == kDosTime);
}

TEST_CASE("several files share one open container") {
  const ScratchFolder folder;
  const OpenHandle container(folder / "both", _O_RDWR | _O_CREAT);
  const std::string contents[] = {Words(20'000), Noise(5'000)};
  DWORD sizes[2] = {};
  for (const int i : {0, 1}) {
    REQUIRE(CompressFileWithTargetHandle(nullptr, folder.Write("plain", contents[i]).c_str(), &container.handle, 'C',
                                         &sizes[i], nullptr, 0) == Done);
  }
  CHECK(_tell(container.handle) == sizes[0] + sizes[1]);
  _lseek(container.handle, 0, SEEK_SET);
  for (const int i : {0, 1}) {
    REQUIRE(DecompressFileWithSrcHandle(nullptr, &container.handle, sizes[i], (folder / "back").c_str(), kDosDate,
                                        kDosTime, nullptr, 0) == Done);
    CHECK((folder.Read("back") == contents[i]));
  }
  CHECK(mw::ListFolder(folder.Path(), "back").at(0).name == "BACK");
}

TEST_CASE("files that cannot serve are refused before anything changes") {
  const ScratchFolder folder;
  const std::string plain = folder.Write("plain", "content");
  CHECK(Compress(folder / "missing", folder / "out") == BadSource);
  CHECK(Compress(folder.Write("empty", ""), folder / "out") == BadSource);
  CHECK_FALSE(mw::PathExists(folder / "out"));
  CHECK(Compress(plain, folder / "no\\folder") == BadDestination);
  CHECK(Compress(plain, folder / ".\\PLAIN") == BadDestination);
  CHECK(Decompress(plain, plain) == BadDestination);

  const OpenHandle same(plain, _O_RDWR);
  const int closed = 99;
  DWORD size = 0;
  CHECK(CompressFileWithTargetHandle(nullptr, plain.c_str(), &same.handle, 'C', &size, nullptr, 0) == BadDestination);
  CHECK(DecompressFileWithSrcHandle(nullptr, &same.handle, 7, plain.c_str(), 0, 0, nullptr, 0) == BadDestination);
  CHECK(CompressFileWithTargetHandle(nullptr, plain.c_str(), &closed, 'C', &size, nullptr, 0) == MissingArgument);
  CHECK(CompressFile(nullptr, plain.c_str(), nullptr, &kBinary, nullptr, 0) == MissingArgument);
  CHECK(folder.Read("plain") == "content");
}

TEST_CASE("space is tested on the destination's own drive, and a disk that fills up is a failure") {
  const ScratchFolder folder;
  const SmallDrive drive('S', 64);
  const std::string large = folder.Write("large", std::string(200'000, 'x'));
  WriteTestFile("S:\\old", "earlier");
  CHECK(Compress(large, "S:\\new") == NoSpace);
  CHECK_FALSE(mw::PathExists("S:\\new"));
  SetCurrentDirectoryA("S:\\");
  CHECK(Compress(large, "old") == NoSpace);
  SetCurrentDirectoryA("C:\\Work");
  CHECK(ReadTestFile("S:\\old") == "earlier");

  REQUIRE(Compress(large, folder / "packed") == Done);
  const uint64_t free = mw::DiskSpaceOf("S:\\").value().free;
  for (const char* destination : {"S:\\new", "S:\\old"}) CHECK(Decompress(folder / "packed", destination) == Failed);
  CHECK(ReadTestFile("S:\\old") == "earlier");
  CHECK(mw::ListFolder("S:\\").size() == 1);
  CHECK(mw::DiskSpaceOf("S:\\").value().free == free);
}

TEST_CASE("a decompression that fails leaves the file that it would replace as it was") {
  const ScratchFolder folder;
  const std::string plain = folder.Write("plain", Noise(10'000));
  REQUIRE(Compress(plain, folder / "packed") == Done);
  const std::string packed = folder.Read("packed");
  std::string altered = packed;
  altered[packed.size() / 2] ^= 1;
  const std::string earlier = folder.Write("earlier", "the earlier version");
  const FILETIME written = mw::File::OpenForReading(earlier).WriteTime().value();
  const auto expectEarlier = [&] {
    CHECK(folder.Read("earlier") == "the earlier version");
    const FILETIME now = mw::File::OpenForReading(earlier).WriteTime().value();
    CHECK(CompareFileTime(&written, &now) == 0);
    CHECK(mw::ListFolder(folder.Path()).size() == 4);
  };
  for (const std::string& bytes : {packed.substr(0, packed.size() / 2), altered}) {
    CHECK(Decompress(folder.Write("damaged", bytes), earlier) == Failed);
    expectEarlier();
    const OpenHandle source(folder / "damaged", _O_RDONLY);
    CHECK(DecompressFileWithSrcHandle(nullptr, &source.handle, bytes.size(), earlier.c_str(), kDosDate, kDosTime,
                                      nullptr, 0) == Failed);
    expectEarlier();
  }
  REQUIRE(Decompress(folder / "packed", earlier) == Done);
  CHECK(folder.Read("earlier") == folder.Read("plain"));
}

TEST_CASE("damaged data, a failed read and a failed write are failures") {
  const ScratchFolder folder;
  const std::string plain = folder.Write("plain", Noise(10'000));
  REQUIRE(Compress(plain, folder / "packed") == Done);
  std::string packed = folder.Read("packed");
  CHECK(Decompress(folder.Write("cut", packed.substr(0, packed.size() - 1)), folder / "back") == Failed);
  packed[5] ^= 1;
  CHECK(Decompress(folder.Write("altered", packed), folder / "back") == Failed);
  CHECK(Decompress(plain, folder / "back") == Failed);

  const OpenHandle readOnly(folder / "packed", _O_RDONLY);
  DWORD size = 0;
  CHECK(CompressFileWithTargetHandle(nullptr, plain.c_str(), &readOnly.handle, 'C', &size, nullptr, 0) == Failed);

  int (*const failingRead)(int, void*, unsigned) = [](int, void*, unsigned) { return -1; };
  const ImportPatch patch("_read", failingRead);
  CHECK(Compress(plain, folder / "unread") == Failed);
  CHECK_FALSE(mw::PathExists(folder / "unread"));
  CHECK(Compress(plain, folder / "packed") == Failed);
  CHECK(folder.Read("packed").size() == packed.size());
}

TEST_CASE("Enter and the owner's Cancel ask whether to abort") {
  const ScratchFolder folder;
  const Owner owner;
  const std::string plain = folder.Write("plain", Words(50'000));
  for (const UINT message : {WM_KEYUP, WM_COMMAND}) {
    for (const int answer : {IDNO, IDYES}) {
      ExpectBoxes boxes({answer});
      PostMessageA(owner.Window(), message, VK_RETURN, 0);
      CHECK(Compress(plain, folder / "packed", owner.Window()) == (answer == IDYES ? Aborted : Done));
      const Box box = boxes.Next();
      CHECK(box.title == "Mendwell - Message");
      CHECK(box.text == "Do you want to abort the operation?");
      CHECK(boxes.Seen().size() == 1);
    }
  }
}
