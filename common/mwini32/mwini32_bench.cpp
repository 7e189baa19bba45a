#include "common/mwini32/mwini32.h"
#include "support/text.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr int kCalls = 5000;

// A section of `size` keys in fast mode.
class Sample {
 public:
  explicit Sample(int size) {
    std::string text = "[s]\r\n";
    for (int i = 0; i < size; ++i) text += Format("key%d=value %d\r\n", i, i);
    path_ = folder_.Write("sample.ini", text);
    REQUIRE(mwBeginFastProfile(path_.c_str()));
    constexpr int kStride = 7919;  // a prime, so that the reads are spread over the whole section
    for (int i = 0; i < kCalls; ++i) keys_.push_back(Format("key%d", i * kStride % size));
  }
  ~Sample() { mwCleanUpProfile(); }

  double Read() const {
    return MicrosecondsEach([&](const char* key) { mwFreeProfileString(mwGetProfileString("s", key, path_.c_str())); });
  }

  double ReadThroughWindows() const {
    char value[32];
    return MicrosecondsEach(
        [&](const char* key) { GetPrivateProfileStringA("s", key, "", value, sizeof value, path_.c_str()); });
  }

  // Each key is deleted again, so that the section keeps its size.
  double Append() const {
    return MicrosecondsEach([&](const char* key) {
      const std::string added = std::string(key) + "+";
      mwWriteProfileString("s", added.c_str(), "value", path_.c_str());
      mwWriteProfileString("s", added.c_str(), nullptr, path_.c_str());
    });
  }

 private:
  double MicrosecondsEach(const std::function<void(const char*)>& call) const {
    const double total = Milliseconds([&] {
      for (const auto& key : keys_) call(key.c_str());
    });
    return total * 1000 / kCalls;
  }

  ScratchFolder folder_;
  std::string path_;
  std::vector<std::string> keys_;
};

}  // namespace

TEST_CASE("a lookup against the system's") {
  const Sample sample(5000);
  Report("INI: GetPrivateProfileStringA / our lookup, 5,000 keys", sample.ReadThroughWindows(), sample.Read(), "us",
         AtLeast(10));
}

TEST_CASE("the cost does not grow with the section") {
  const Sample small(500), large(50000);
  Report("INI: a read, 50,000 keys / 500", large.Read(), small.Read(), "us", AtMost(3));
  Report("INI: an append, 50,000 keys / 500", large.Append(), small.Append(), "us", AtMost(3));
}
