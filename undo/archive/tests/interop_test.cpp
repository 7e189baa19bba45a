// Our archives against other archivers, and theirs against us.
#include <algorithm>

#include "undo/archive/tests/harness.h"

namespace archive::test {
namespace {

// Sizes on both sides of the limits for deflating, for dynamic codes and of a block.
const Files kSamples = {
    {"EMPTY", ""},
    {"FIVE.TXT", "12345"},
    {"SIX.BIN", std::string(6, '\0')},
    {"SMALL.TXT", Prose(96)},
    {"BLOCK.TXT", Prose(65520)},
    {"SUB\\NOISE.BIN", Noise(70000)},
    {"SUB\\DEEP\\LONG.TXT", Prose(200000)},
};

Files Below(const std::string& folder, const Files& files) {
  Files moved;
  for (const auto& [name, content] : files) moved[folder + "\\" + name] = content;
  return moved;
}

void CheckWithOtherTools(const Site& site, const std::string& name, const std::string& password = "none") {
  site.Host("unzip -t -P " + password + " " + name + "; 7z t -p" + password + " " + name);
}

TEST_CASE("other archivers read ours at every level, with and without a password") {
  const Site site(Below("in", kSamples));
  for (const std::string method : {"-ET", "-ED0", "-ED1", "-ED2", "-ED3"}) {
    for (const std::string password : {"", " -S/s3cret/"}) {
      INFO(method, password);
      REQUIRE(Archive("a.zip", kOpenCreate).Zip("in\\*.*", ("-R -P " + method + password).c_str()) == kOk);
      CheckWithOtherTools(site, "a.zip", "s3cret");
      site.Host("unzip -q -P s3cret a.zip -d out; diff -r in out; rm -r out");
      CHECK(Contents("a.zip", password) == kSamples);
    }
  }
}

TEST_CASE("ZIP archives of other tools extract byte for byte, and stay sound through update, delete and comment") {
  const std::string comments = "echo about | zip -q -z ../a.zip; yes remark | zip -q -c ../a.zip EMPTY || true";
  const std::string commands[] = {
      "zip -q -r -0 ../a.zip .",
      "zip -q -r -9 ../a.zip .; " + comments,
      "zip -q -r - . | cat > ../a.zip",
      "zip -q -r -P s3cret ../a.zip .",
      "zip -q -r -0 -P s3cret - . | cat > ../a.zip",
      "7z a -tzip -mx9 ../a.zip .",
      "7z a -tzip -ps3cret ../a.zip .",
      "bsdtar --format zip -cf ../a.zip *",
      "bsdtar --format zip --options zip:encryption=zipcrypt --passphrase s3cret -cf ../a.zip *",
  };
  for (const std::string& command : commands) {
    INFO(command);
    const Site site(Below("in", kSamples));
    site.Host("cd in; " + command);
    CHECK(Contents("a.zip", "-S/s3cret/") == kSamples);

    Files expected = kSamples;
    site.Write("FIVE.TXT", expected["FIVE.TXT"] = Prose(500));
    CHECK(Zip("a.zip", "FIVE.TXT") == kOk);
    CheckWithOtherTools(site, "a.zip", "s3cret");
    expected.erase("BLOCK.TXT");
    CHECK(Zip("a.zip", "BLOCK.TXT", "-D") == kOk);
    CheckWithOtherTools(site, "a.zip", "s3cret");
    CHECK(Archive("a.zip").Comment("*.BIN", "binary") == kOk);
    CheckWithOtherTools(site, "a.zip", "s3cret");
    CHECK(Contents("a.zip", "-S/s3cret/") == expected);
  }
}

TEST_CASE("an entry that is kept is copied as it was stored") {
  Site site({{"in\\caf\xE9.txt", Prose(300)}, {"in\\run.sh", "exit"}, {"NEW.TXT", "new"}});
  const char* const commands[] = {
      "zip -q ../a.zip *; echo about | zip -q -z ../a.zip",
      "zip -q - * | cat > ../a.zip",
      "bsdtar --format zip -cf ../a.zip run.sh",
  };
  for (const std::string command : commands) {
    INFO(command);
    site.Host("rm -f a.zip; cd in; chmod 755 run.sh; " + command);
    const std::string before = site.Read("a.zip");
    CHECK(Zip("a.zip", "NEW.TXT") == kOk);
    CHECK(Zip("a.zip", "NEW.TXT", "-D") == kOk);
    CHECK((site.Read("a.zip") == before));
  }
}

TEST_CASE("an entry streamed from a pipe is read and kept, with its 64-bit descriptor") {
  const Site site({{"in.txt", Prose(5000)}, {"NEW.TXT", "new"}});
  site.Host("cat in.txt | zip -q | cat > a.zip");
  CHECK(Zip("a.zip", "NEW.TXT") == kOk);
  CheckWithOtherTools(site, "a.zip");
  CHECK(Contents("a.zip") == Files{{"-", Prose(5000)}, {"NEW.TXT", "new"}});
}

TEST_CASE("tar, gzip and compress files extract byte for byte, also by another name, and testing them writes nothing") {
  const Site site(Below("in", kSamples));
  const std::string deepFolder = std::string(60, 'd') + "\\" + std::string(60, 'e');
  site.Write("deep\\" + deepFolder + "\\f.txt", "far");
  site.Host(
      R"(bsdtar --format ustar -C in -cf a.tar .; bsdtar --format ustar -C deep -cf deep.tar .; tar -C in -cf gnu.tar .
               tar --format=gnu -C in -cf gnu.dat .; bsdtar --format ustar -C in -cf ustar.dat .
               cp in/SUB/DEEP/LONG.TXT long.txt; gzip -c long.txt > other.gz; gzip -c < long.txt > plain.txt.gz
               gzip -c < a.tar > b.tgz; compress -c a.tar > c.taz; compress -b 12 -c long.txt > packed.txt.Z)");
  const std::string text = site.Read("long.txt");
  const std::pair<const char*, Files> cases[] = {
      {"a.tar", kSamples},
      {"gnu.tar", kSamples},
      {"gnu.dat", kSamples},
      {"ustar.dat", kSamples},
      {"deep.tar", {{deepFolder + "\\f.txt", "far"}}},
      {"other.gz", {{"long.txt", text}}},
      {"plain.txt.gz", {{"plain.txt", text}}},
      {"b.tgz", {{"b.tar", site.Read("a.tar")}}},
      {"c.taz", {{"c.tar", site.Read("a.tar")}}},
      {"packed.txt.Z", {{"packed.txt", text}}},
  };
  const Files before = FilesIn(".");
  for (const auto& [name, files] : cases) {
    INFO(std::string(name));
    CHECK(Contents(name) == files);
    CHECK(Test(name, "-D") == kOk);
  }
  CHECK(FilesIn(".") == before);
}

TEST_CASE("a tar entry brings its time and its write protection, and a link is not passed off as an empty file") {
  const Site site;
  site.Host("echo a > a; touch -d '1998-05-17 12:30:20' a; chmod 444 a; ln -s a link; tar -cf t.tar a link; rm link");
  const Hook hook;
  CHECK(Extract("t.tar", "out") == kItemsSkipped);
  CHECK(hook.Messages() == Names{"out\\link -3"});
  CHECK(TimeOf("out\\a") == "1998-05-17 12:30:20");
  CHECK((*mw::AttributesOf("out\\a") & FILE_ATTRIBUTE_READONLY));
}

TEST_CASE("the long names of GNU tar, pax and Python's tarfile come through whole, and their headers are no files") {
  // Cut to 100 characters, the file's path and its folder's are the same.
  const std::string folder(101, 'f');
  const Files expected = {{folder + "\\" + folder, "far"}, {"SHORT.TXT", "near"}};
  const Site site(Below("in", expected));
  site.Host("cd in; ln -s " + std::string(120, 't') + R"( link; tar --format=gnu -cf ../gnu.tar .
             bsdtar --format=pax -cf ../pax.tar .; python3 -c '
import tarfile
for name, form in ("../py.tar", tarfile.PAX_FORMAT), ("../pygnu.tar", tarfile.GNU_FORMAT):
    with tarfile.open(name, "w", format=form, pax_headers={"comment": "a global header"}) as tar: tar.add(".")')");
  for (const char* name : {"gnu.tar", "pax.tar", "py.tar", "pygnu.tar"}) {
    INFO(std::string(name));
    const ScratchFolder out;
    const Hook hook;
    CHECK(Extract(name, out.Path().c_str(), "-D") == kItemsSkipped);
    CHECK(hook.Messages() == Names{out / "link -3"});
    CHECK(FilesIn(out.Path()) == expected);
  }
}

TEST_CASE("of GNU tar's incremental, labelled and sparse archives the files come out whole, and nothing else does") {
  const Site site;
  site.Host(
      R"(mkdir g; echo x > g/a; tar --format=gnu -G -cf incremental.tar g; tar --format=gnu -V LABEL -cf label.tar g
               truncate -s 1M g/sparse; echo end >> g/sparse; tar --format=gnu -S -cf gnu.tar g; tar --format=pax -S -cf pax.tar g)");
  const Files plain = {{"g\\a", "x\n"}};
  CHECK(Contents("incremental.tar") == plain);
  CHECK(Contents("label.tar") == plain);
  for (const char* name : {"gnu.tar", "pax.tar"}) {
    INFO(std::string(name));
    const ScratchFolder out;
    const Hook hook;
    CHECK(Extract(name, out.Path().c_str(), "-D") == kItemsSkipped);
    CHECK(hook.Messages() == Names{out / "g\\sparse -3"});
    CHECK(FilesIn(out.Path()) == plain);
  }
}

TEST_CASE("names that begin with ./ extract into a folder that does not exist yet, with or without their folders") {
  const Site site({{"in\\A.TXT", "a"}, {"in\\SUB\\B.TXT", "b"}});
  site.Host(
      "tar -C in -cf dot.tar .; bsdtar -C in --format=pax -cf pax.tar .; cd in; bsdtar --format zip -cf ../dot.zip .");
  for (const char* name : {"dot.tar", "pax.tar", "dot.zip"}) {
    INFO(std::string(name));
    CHECK(Et4QUnZip(name, "new\\deep", "*.*", "-D") == kOk);
    CHECK(FilesIn("new\\deep") == Files{{"A.TXT", "a"}, {"SUB\\B.TXT", "b"}});
    CHECK(Et4QUnZip(name, "flat", "*.*", "") == kOk);
    CHECK(FilesIn("flat") == Files{{"A.TXT", "a"}, {"B.TXT", "b"}});
    Names listed = List(name);
    std::ranges::sort(listed);
    CHECK(listed == Names{"A.TXT", "SUB\\B.TXT"});
    CHECK(mw::RemoveTree("new"));
    CHECK(mw::RemoveTree("flat"));
  }
}

TEST_CASE("a UTF-8 name of Python or 7-Zip arrives under its own name, with _ for each character that Windows lacks") {
  const Site site;
  site.Host(R"(python3 -c '
import zipfile
with zipfile.ZipFile("py.zip", "w") as zip:
    for name, data in ("\u00fcber/na\u00efve.txt", "n"), ("\u03a9\U0001F600.txt", "o"), ("plain.txt", "p"):
        zip.writestr(name, data)
open("caf\u00e9.txt", "w").write("c")'
             LANG=C.UTF-8 7z a -tzip 7.zip caf*.txt; zip -q info.zip caf*.txt)");
  CHECK(Contents("py.zip") == Files{{"\xFC"
                                     "ber\\na\xEFve.txt",
                                     "n"},
                                    {"__.txt", "o"},
                                    {"plain.txt", "p"}});
  // Info-ZIP, tar and gzip store a name as it is on Unix, and so in UTF-8 without saying so. Python's gzip keeps to
  // the format's ISO 8859-1.
  site.Host(R"(tar --format=gnu -cf gnu.tar caf*.txt; tar --format=ustar -cf ustar.tar caf*.txt; gzip -k caf*.txt
               mv caf*.gz utf8.gz; python3 -c '
import gzip
with open("latin1.gz", "wb") as file, gzip.GzipFile("caf\u00e9.txt", "wb", fileobj=file) as packed:
    packed.write(b"c")')");
  for (const char* name : {"7.zip", "info.zip", "gnu.tar", "ustar.tar", "utf8.gz", "latin1.gz"}) {
    INFO(std::string(name));
    CHECK(Contents(name) == Files{{"caf\xE9.txt", "c"}});
  }

  // The flag says so of the comment too.
  CHECK(Archive("py.zip").Comment("*.txt", "caf\xE9") == kOk);
  site.Host(R"(python3 -c '
import zipfile
for entry in zipfile.ZipFile("py.zip").infolist():
    assert entry.comment == (b"caf\xc3\xa9" if entry.flag_bits & 0x800 else b"caf\x82"), entry'
             unzip -t py.zip)");
}

TEST_CASE("of two entries of other archivers that come out under one name the first stays, and the second is named") {
  // Linux tells these names apart, and so do the archives made there.
  const Site site;
  site.Host(R"(mkdir d D; for name in $'\u4e2d.txt' A.TXT d/b; do echo -n 1 > $name; done
               for name in $'\u6587.txt' a.txt D/b; do echo -n 2 > $name; done
               names=$(printf '%s\n' $'\u4e2d.txt' $'\u6587.txt' A.TXT a.txt d/b D/b)
               zip -q info.zip $names; LANG=C.UTF-8 7z a -tzip 7.zip $names; tar -cf gnu.tar $names
               bsdtar -cf bsd.tar $names; python3 -c '
import sys, tarfile, zipfile
with zipfile.ZipFile("py.zip", "w") as zip:
    for name in sys.argv[1:]: zip.write(name)
with tarfile.open("py.tar", "w", format=tarfile.PAX_FORMAT) as tar:
    for name in sys.argv[1:]: tar.add(name)' $names)");
  for (const char* name : {"info.zip", "py.zip", "gnu.tar", "bsd.tar", "py.tar"}) {
    for (const int16_t answer : {kAnswerNo, kAnswerYes, kAnswerYesToAll}) {
      INFO(std::string(name), " answered ", answer);
      const ScratchFolder out;
      const Hook hook(answer);
      CHECK(Extract(name, out.Path().c_str(), "-D") == kItemsSkipped);
      CHECK(FilesIn(out.Path()) == Files{{"_.txt", "1"}, {"A.TXT", "1"}, {"d\\b", "1"}});
      CHECK(hook.Messages() == Names{out / "_.txt 105", out / "a.txt 105", out / "D\\b 105"});
    }
  }
  // 7-Zip puts the names in an order of its own.
  const ScratchFolder out;
  const Hook hook(kAnswerYes);
  CHECK(Extract("7.zip", out.Path().c_str(), "-D") == kItemsSkipped);
  CHECK(NamesOf(FilesIn(out.Path())).size() == 3);
  CHECK(hook.Messages().size() == 3);
}

TEST_CASE("an entry that cannot be a file here is refused on its own, and the others come out whole") {
  const std::string longName = std::string(200, 'a') + "/" + std::string(100, 'b') + ".txt";
  const Site site({{"in\\first.txt", "1"}, {"in\\last\\z.txt", "2"}, {"NEW.TXT", "new"}});
  const std::string bad = "'bad|part/a.txt' con/b.txt " + longName;
  const std::string names = "first.txt last/z.txt " + bad;
  site.Host("cd in; mkdir 'bad|part' con " + std::string(200, 'a') + "; for name in " + bad +
            "; do echo -n x > \"$name\"; done");
  site.Host("cd in; zip -q ../host.zip " + names + "; tar --format=gnu -cf ../gnu.tar " + names);
  site.Host(R"(cd in; python3 -c '
import sys, tarfile, zipfile
with zipfile.ZipFile("../py.zip", "w") as zip:
    for name in sys.argv[1:]: zip.write(name)
for name, form in ("../py.tar", tarfile.PAX_FORMAT), ("../pygnu.tar", tarfile.GNU_FORMAT):
    with tarfile.open(name, "w", format=form) as tar:
        for entry in sys.argv[1:]: tar.add(entry)' )" +
            names);
  for (const char* name : {"host.zip", "py.zip", "gnu.tar", "py.tar", "pygnu.tar"}) {
    INFO(std::string(name));
    const ScratchFolder out;
    const Hook hook;
    CHECK(Extract(name, out.Path().c_str(), "-D") == kItemsSkipped);
    Names messages = hook.Messages();
    std::ranges::sort(messages);
    CHECK(messages == Names{std::string(out / mw::ReplaceAll(longName, "/", "\\")).substr(0, MAX_PATH - 1) + " -18",
                            out / "bad|part\\a.txt 103", out / "con\\b.txt 105"});
    CHECK(FilesIn(out.Path()) == Files{{"first.txt", "1"}, {"last\\z.txt", "2"}});

    // Without its folders the long name is short enough.
    const ScratchFolder flat;
    CHECK(Extract(name, flat.Path().c_str()) == kItemsSkipped);
    CHECK(NamesOf(FilesIn(flat.Path())) == Names{"a.txt", std::string(100, 'b') + ".txt", "first.txt", "z.txt"});
  }
  // It is kept as it was stored when the archive changes.
  CHECK(Zip("host.zip", "NEW.TXT") == kOk);
  site.Host("unzip -l host.zip | grep " + longName + " >/dev/null");  // -q would end unzip early, with SIGPIPE
}

TEST_CASE("a gzip file of several members is not reported as extracted whole") {
  const Site site;
  site.Host("echo same | gzip > one.gz; cat one.gz one.gz > two.gz");
  CHECK(Test("one.gz") == kOk);
  CHECK(Test("two.gz") == kItemsSkipped);
}

}  // namespace
}  // namespace archive::test
