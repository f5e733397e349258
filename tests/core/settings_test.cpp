/*
 * Checks where the settings get the server address, how a profile names the files, and how values
 * are defaulted, saved, signalled and split between players. Tests that touch the disk take their
 * arguments from fresh_profile, write through one Settings, then read the file directly or through
 * a second Settings built on the same arguments. That second object is what proves a value was
 * saved and not just remembered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings.h"
#include "platform/io/config_file.h"
#include "platform/io/user_data.h"
#include "platform/os/device.h"

using brelvano::ProjectSettings;
using brelvano::Settings;
using brelvano::SettingValue;

namespace {

// Each test works under its own profile, so their files never meet.
std::vector<std::string> fresh_profile(const std::string& name) {
  // A file left by an earlier run would supply values where the test expects defaults.
  std::filesystem::remove(bx::user_data_path(name + "_settings.cfg"));
  return {"--profile=" + name};
}

// Notes the key of each change signal in order. The listener holds this object's address, so a
// Recorder must not be moved, and it must live as long as changes are still being signalled.
struct Recorder {
  std::vector<std::string> keys;
  explicit Recorder(Settings& s) {
    s.changed.connect([this](const std::string& k) { keys.push_back(k); });
  }
};

// The argument wins over the project, and the project over the page origin, which counts only when
// running in a browser: the same empty project gives the origin with web set and "" without it. Of
// two --server arguments the last one holds.
TEST(Settings, ServerComesFromArgumentThenProjectThenPageOrigin) {
  ProjectSettings project({{"brelvano/network/server_url", "https://project.example/"}});
  ProjectSettings none;
  struct Case {
    std::vector<std::string> args;
    const ProjectSettings* project;
    bool web;
    std::string want;
  } cases[] = {
      {{"--server=http://127.0.0.1:9/"}, &project, true, "http://127.0.0.1:9"},
      {{"--server=http://a/", "--server=http://b"}, &project, false, "http://b"},
      {{}, &project, true, "https://project.example"},
      {{}, &none, true, "https://origin.example"},
      {{}, &none, false, ""},
      // Engine-style: only what follows "--" is the program's own.
      {{"--server=http://before", "--", "--server=http://after/"}, &none, false, "http://after"},
      // Only one trailing slash is cut.
      {{"--server=http://x//"}, &none, false, "http://x/"},
  };
  for (const auto& c : cases) {
    bx::os::override_flags({.mobile = false, .web = c.web, .android = false});
    Settings s(c.args, {.page_origin = "https://origin.example/", .project = c.project});
    EXPECT_EQ(s.server(), c.want) << (c.args.empty() ? "(no args)" : c.args.back());
  }
  // The flags outlive this test, so they are put back. A failed EXPECT does not leave the
  // function, which means this line is still reached.
  bx::os::reset_flags();
}

TEST(Settings, ProfileNamesTheLocalFiles) {
  Settings plain;
  EXPECT_EQ(std::filesystem::path(plain.path("settings.cfg")).filename(), "settings.cfg");
  EXPECT_EQ(std::filesystem::path(plain.path("session.dat")).filename(), "session.dat");
  // Outer spaces are trimmed and each character unfit for a file name becomes one underscore. The
  // eight between "c" and "d" therefore give eight underscores; runs are not merged.
  Settings s({"--profile=  a/b:c*?\"|%<>\\d  "});
  EXPECT_EQ(s.profile(), "a_b_c________d");
  EXPECT_EQ(std::filesystem::path(s.path("settings.cfg")).filename(), "a_b_c________d_settings.cfg");
  EXPECT_EQ(std::filesystem::path(s.path("session.dat")).filename(), "a_b_c________d_session.dat");
  EXPECT_EQ(std::filesystem::path(s.path("x")).parent_path(), std::filesystem::path(bx::user_data_dir()));
  // Two Settings are alive here, and the one built last is the current one.
  EXPECT_EQ(Settings::current_or_null(), &s);
}

// A stored value must have exactly the type of its default, otherwise the default is used: the
// text "2" gives quality 3, and the integer 1 gives volume_music 0.35. Values of the right type
// beside them are kept.
TEST(Settings, DefaultsForMissingOrMistypedKeys) {
  auto args = fresh_profile("mistyped");
  {
    bx::ConfigFile f;
    f.set("settings", "quality", std::string("2"));  // text, not an integer
    f.set("settings", "sound", false);
    f.set("settings", "volume_music", std::int64_t{1});  // an integer where a real belongs
    f.set("settings", "vibration", 0.5);
    f.set("settings", "chat_seconds", 9.5);
    f.set("mods", "keep", std::string("me"));
    ASSERT_TRUE(f.save(bx::user_data_path("mistyped_settings.cfg")));
  }
  Settings s(args);
  EXPECT_EQ(s.read("quality"), SettingValue(3));
  EXPECT_EQ(s.read("sound"), SettingValue(false));
  EXPECT_EQ(s.read("volume_music"), SettingValue(0.35));
  EXPECT_EQ(s.read("vibration"), SettingValue(true));
  EXPECT_EQ(s.read("chat_seconds"), SettingValue(9.5));
  EXPECT_EQ(s.read("auto_level"), SettingValue(-1));
  EXPECT_TRUE(s.read("no_such_key").empty());
  EXPECT_EQ(s.read("cam_tilt"), SettingValue(58.0));

  // One write saves the complete section, defaults included, which is why the key count equals
  // DEFAULTS. Sections the settings do not know, such as "mods", must survive it.
  s.write("quality", 1);
  bx::ConfigFile back;
  ASSERT_TRUE(back.load(s.path("settings.cfg")));
  EXPECT_EQ(*back.get("settings", "quality"), bx::ConfigValue(std::int64_t{1}));
  EXPECT_EQ(*back.get("mods", "keep"), bx::ConfigValue(std::string("me")));
  EXPECT_EQ(back.keys("settings").size(), Settings::DEFAULTS.size());
}

TEST(Settings, WritesEmitOncePerRealChangeAfterOneSave) {
  auto args = fresh_profile("writes");
  Settings s(args);
  Recorder rec(s);
  std::string file = s.path("settings.cfg");

  // Writing the value already in force neither signals nor creates the file.
  s.write("sound", true);  // already true
  EXPECT_TRUE(rec.keys.empty());
  EXPECT_FALSE(std::filesystem::exists(file));

  // Each listener sees the file already saved with every change of the call.
  std::vector<bx::ConfigValue> seen;
  s.changed.connect([&](const std::string&) {
    bx::ConfigFile f;
    f.load(file);
    seen.push_back(*f.get("settings", "volume_sfx"));
  });
  // Of the five entries only two are real changes. "sound" is already true, "bogus" is no known
  // key and 3 is not a boolean, so two signals come, in the order given.
  s.write_all({{"volume_sfx", 0.5}, {"sound", true}, {"quality", 0}, {"bogus", 1}, {"vibration", 3}});
  EXPECT_EQ(rec.keys, (std::vector<std::string>{"volume_sfx", "quality"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], bx::ConfigValue(0.5));
  EXPECT_EQ(s.read("vibration"), SettingValue(true));  // a wrongly typed write is refused

  // An integer for a real setting counts as that real.
  s.write("volume_music", 1);
  EXPECT_EQ(s.read("volume_music"), SettingValue(1.0));

  Settings again(args);
  EXPECT_EQ(again.read("volume_sfx"), SettingValue(0.5));
  EXPECT_EQ(again.read("quality"), SettingValue(0));
  EXPECT_EQ(again.read("volume_music"), SettingValue(1.0));
}

TEST(Settings, CameraValuesArePerPlayerAndGeneralValuesShared) {
  auto args = fresh_profile("camera");
  {
    Settings s(args);
    s.write("cam_tilt", 30.0);  // nobody signed in: memory only
    EXPECT_EQ(s.read("cam_tilt"), SettingValue(30.0));
    // The tilt of 30 set while nobody was signed in is not handed to the player who signs in:
    // player 7 starts from the default, 58.
    s.use_player(7);
    EXPECT_EQ(s.read("cam_tilt"), SettingValue(58.0));
    s.write_all({{"cam_tilt", 40.0}, {"cam_zoom", 1.5}, {"cam_gestures", false}});
    s.write("sensitivity", 2.0);
    // Camera values go back to defaults for player 9, while sensitivity is shared and keeps the
    // 2.0 written under player 7.
    s.use_player(9);
    EXPECT_EQ(s.read("cam_tilt"), SettingValue(58.0));
    EXPECT_EQ(s.read("cam_gestures"), SettingValue(true));
    EXPECT_EQ(s.read("sensitivity"), SettingValue(2.0));
    s.write("cam_yaw", 12.0);
    s.use_player(0);
    // With nobody signed in again, the zoom is the default 1.0 and not the 1.5 of player 7.
    EXPECT_EQ(s.read("cam_zoom"), SettingValue(1.0));
  }
  Settings s(args);
  s.use_player(7);
  EXPECT_EQ(s.read("cam_tilt"), SettingValue(40.0));
  EXPECT_EQ(s.read("cam_zoom"), SettingValue(1.5));
  EXPECT_EQ(s.read("cam_gestures"), SettingValue(false));
  EXPECT_EQ(s.read("cam_yaw"), SettingValue(0.0));
  // A write for player 7 keeps player 9's section as it was.
  s.write("cam_height", 0.25);
  s.use_player(9);
  EXPECT_EQ(s.read("cam_yaw"), SettingValue(12.0));
  EXPECT_EQ(s.read("cam_height"), SettingValue(0.0));
}

// Whole reals are the risky ones: if 12.0 were saved as 12 it would read back as an integer, and
// an integer found in the file for a real setting is replaced by the default.
TEST(Settings, RealsReadBackAsRealsWhatever) {
  auto args = fresh_profile("reals");
  {
    Settings s(args);
    s.write_all({{"volume_master", 1.0}, {"cue_speed", 0.1}, {"chat_seconds", 12.0}});
  }
  Settings s(args);
  EXPECT_EQ(s.read("volume_master"), SettingValue(1.0));
  EXPECT_EQ(s.read("cue_speed"), SettingValue(0.1));
  EXPECT_EQ(s.read("chat_seconds"), SettingValue(12.0));
}

}  // namespace
