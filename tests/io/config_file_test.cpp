/*
 * Pins down how bx::ConfigFile reads, writes and keeps settings, and where the user data folder
 * lies. Most tests fill or parse one object, pass it through text() and parse(), or save() and
 * load(), into a second object, and compare the two, so a fault in either direction shows. Others
 * feed hand-written or damaged text to the reader and check what survives. Files on disk get a
 * name of their own through fresh_path, so leftovers of an earlier run don't change the outcome.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/config_file.h"
#include "platform/io/user_data.h"

namespace {

// Deletes what an earlier run left under this name, so the test starts without the file. A file
// that isn't there is no error for remove(), while a real failure to delete throws and fails the
// test.
std::string fresh_path(const std::string& name) {
  std::string path = bx::user_data_path(name);
  std::filesystem::remove(path);
  return path;
}

TEST(ConfigFile, EveryTypeRoundTripsThroughTheFile) {
  bx::ConfigFile f;
  f.set("settings", "sound", true);
  f.set("settings", "off", false);
  f.set("settings", "quality", std::int64_t{3});
  f.set("settings", "negative", std::int64_t{-42});
  f.set("settings", "volume", 0.35);
  f.set("settings", "whole_real", 58.0);
  f.set("settings", "tiny", 1e-300);
  // Holds the characters the format itself uses: quotes, an equals sign, brackets, a backslash, a
  // newline and a tab, plus a letter of two bytes in UTF-8. Written unescaped, the newline alone
  // would split the entry over two lines.
  f.set("camera_7", "name", std::string("Ana \"la\" = [x]\\\n\tñ"));
  f.set("camera_7", "empty", std::string());
  std::string path = fresh_path("roundtrip.cfg");
  ASSERT_TRUE(f.save(path));

  bx::ConfigFile g;
  ASSERT_TRUE(g.load(path));
  // The order counts: sections come back as they were first set, not sorted, or camera_7 would
  // stand before settings.
  EXPECT_EQ(g.sections(), (std::vector<std::string>{"settings", "camera_7"}));
  EXPECT_EQ(g.keys("settings"), f.keys("settings"));
  for (const auto& section : f.sections())
    for (const auto& key : f.keys(section)) {
      // Stops the test here, because the next check dereferences the pointer.
      ASSERT_NE(g.get(section, key), nullptr) << key;
      EXPECT_EQ(*g.get(section, key), *f.get(section, key)) << section << "/" << key;
    }
  // A whole real stays a real: it must not come back as an integer.
  EXPECT_TRUE(std::holds_alternative<double>(*g.get("settings", "whole_real")));
  EXPECT_EQ(g.text(), f.text());
}

TEST(ConfigFile, RealsAreWrittenWithADotInACommaLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The copy is needed: a later setlocale call may overwrite the string that this one returned.
  std::string saved = old ? old : "C";
  // Any locale with a decimal comma that this machine has; the test still checks the "C" path.
  for (const char* loc : {"de_DE.UTF-8", "es_CO.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, loc)) break;
  bx::ConfigFile f;
  f.set("s", "v", 0.9);
  std::string text = f.text();
  bx::ConfigFile g;
  g.parse(text);
  // Writing and parsing have both run under the changed locale. It belongs to the whole process,
  // so it is put back before the first check and can't leak into later tests.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_NE(text.find("v=0.9"), std::string::npos) << text;
  EXPECT_EQ(*g.get("s", "v"), bx::ConfigValue(0.9));
}

// Text of no known form comes back as bx::Unparsed with its characters unchanged, not as a guess:
// 1,5 becomes neither 1 nor 1.5, and an integer too big for 64 bits is not rounded to a real.
// Spaces around a value don't count, so " 12 " gives the integer 12.
TEST(ConfigFile, ValuesParseToTheirTypes) {
  struct Case {
    const char* text;
    bx::ConfigValue want;
  } cases[] = {
      {"true", true},
      {"false", false},
      {" 12 ", std::int64_t{12}},
      {"-7", std::int64_t{-7}},
      {"1.5", 1.5},
      {"2e3", 2000.0},
      {"\"3\"", std::string("3")},
      {"\"a\\\"b\"", std::string("a\"b")},
      {"yes", bx::Unparsed{"yes"}},
      {"1,5", bx::Unparsed{"1,5"}},
      {"\"open", bx::Unparsed{"\"open"}},
      {"99999999999999999999999", bx::Unparsed{"99999999999999999999999"}},
  };
  for (const auto& c : cases) EXPECT_EQ(bx::parse_config_value(c.text), c.want) << c.text;
}

TEST(ConfigFile, UnknownSectionsKeysAndLinesAreKept) {
  bx::ConfigFile f;
  f.parse("; comment\n[settings]\nsound=false\nfuture_key=Vector2(1, 2)\n\n[camera_9]\ncam_tilt=40.0\n"
          "garbage line without equals\n[other]\nx=\"y\"\n");
  // Changing one key must leave its neighbours alone: Vector2(1, 2) has no type here, yet it has
  // to be written back just as it was read.
  f.set("settings", "sound", true);
  bx::ConfigFile g;
  g.parse(f.text());
  EXPECT_EQ(*g.get("settings", "sound"), bx::ConfigValue(true));
  EXPECT_EQ(*g.get("settings", "future_key"), bx::ConfigValue(bx::Unparsed{"Vector2(1, 2)"}));
  EXPECT_EQ(*g.get("camera_9", "cam_tilt"), bx::ConfigValue(40.0));
  EXPECT_EQ(*g.get("other", "x"), bx::ConfigValue(std::string("y")));
}

TEST(ConfigFile, MissingOrCorruptFileLoadsWhatItCan) {
  bx::ConfigFile f;
  EXPECT_FALSE(f.load(fresh_path("missing.cfg")));
  EXPECT_TRUE(f.sections().empty());

  std::string path = fresh_path("corrupt.cfg");
  {
    std::ofstream out(path, std::ios::binary);
    static const char junk[] = "\x00\xff\xfe[settings\nsound=tr\x01ue\n[ok]\nn=5\n=novalue\n[settings]\nlate=1";
    // Takes off the closing NUL that sizeof counts. A length from strlen would be 0, as the very
    // first byte is a NUL.
    out.write(junk, sizeof junk - 1);
  }
  // Damage doesn't make load() fail. The sections after the broken lines must still be read, which
  // the checks on ok and settings show.
  ASSERT_TRUE(f.load(path));
  ASSERT_NE(f.get("ok", "n"), nullptr);
  ASSERT_NE(f.get("settings", "late"), nullptr);
  EXPECT_EQ(*f.get("ok", "n"), bx::ConfigValue(std::int64_t{5}));
  EXPECT_EQ(*f.get("settings", "late"), bx::ConfigValue(std::int64_t{1}));
}

TEST(ConfigFile, ARoundTripKeepsEverySectionAndKey) {
  // Files as the reader takes them, each with what a careless writer gets wrong.
  const char* cases[] = {
      "[settings]\nsound=true\n[]\nloose=1\n",        // an unnamed section after a named one
      "loose=1\n[settings]\nsound=true\n",             // keys before any header
      "[a]\n[]\n[b]\nx=1\n",                           // empty sections, the unnamed one too
      "[]\n",                                           // only an empty unnamed section
      "[ a ]\nk = 1 \n[a]\nk=2\nj=\n",                 // a section given twice, a value left empty
      "[s]\nv=nan\nw=-inf\nr=1e5\nz=-0.0\nt=\"a\\\"b\\nc\"\nu=\"open\nq=Vector2(1, 2)\n",
      "[a]b]\n[k=1\nx=1\rb=2\n[x=]\n",                  // brackets and a lone carriage return
      "; comment\n# another\n\n[s]\n=no key\nno equals\n",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    bx::ConfigFile a;
    a.parse(text);
    bx::ConfigFile b;
    b.parse(a.text());
    // Compares the second reading with the first, not with the source text: the reader may drop a
    // line, but what it has once kept must survive being written.
    ASSERT_EQ(b.sections(), a.sections());
    for (const auto& section : a.sections()) {
      ASSERT_EQ(b.keys(section), a.keys(section)) << section;
      // Compares the formatted texts, since a NaN held as a real would not equal itself.
      for (const auto& key : a.keys(section))
        EXPECT_EQ(bx::format_config_value(*b.get(section, key)), bx::format_config_value(*a.get(section, key)));
    }
    EXPECT_EQ(b.text(), a.text());
  }
  // The unnamed section keeps its own keys rather than joining the one before it.
  bx::ConfigFile f;
  f.parse("[settings]\nsound=true\n[]\nloose=1\n");
  bx::ConfigFile g;
  g.parse(f.text());
  EXPECT_EQ(g.get("settings", "loose"), nullptr);
  ASSERT_NE(g.get("", "loose"), nullptr);
}

TEST(ConfigFile, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  std::string path = fresh_path("atomic.cfg");
  bx::ConfigFile f;
  f.set("a", "k", std::int64_t{1});
  ASSERT_TRUE(f.save(path));
  // This second save lands on an existing file, so it tests the replacing and not just the
  // creating.
  f.set("a", "k", std::int64_t{2});
  ASSERT_TRUE(f.save(path));
  bx::ConfigFile g;
  ASSERT_TRUE(g.load(path));
  EXPECT_EQ(*g.get("a", "k"), bx::ConfigValue(std::int64_t{2}));
  auto dir = std::filesystem::path(path).parent_path();
  // The dot that ends the searched text matters: atomic.cfg itself doesn't match, only a longer
  // name built on it, as a leftover temporary would have.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("atomic.cfg."), std::string::npos) << e.path();
  // A folder that cannot be written to fails the save instead of claiming success.
  EXPECT_FALSE(f.save("/proc/brelvano-no/such.cfg"));
}

TEST(UserData, FolderFollowsXdgDataHome) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(xdg, nullptr) << "the test runner sets a per-suite data folder";
  EXPECT_EQ(bx::user_data_dir(), std::string(xdg) + "/brelvano");
  // The folder has to exist by the time its path is returned, so that a caller can write into it
  // at once.
  EXPECT_TRUE(std::filesystem::is_directory(bx::user_data_dir()));
  EXPECT_EQ(bx::user_data_path("settings.cfg"), std::string(xdg) + "/brelvano/settings.cfg");
}

}  // namespace
