#include "ui/settings/setting_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sfx.h"
#include "core/sfx_fake_mixer.h"
#include "platform/gui/label.h"
#include "platform/gui/slider.h"
#include "ui/widgets/switch_row.h"
#include "widgets/widget_fixture.h"

using brelvano::SettingRow;
using brelvano::SliderItem;

namespace {

struct SettingRowTest : widgettest::WidgetTest {
  void SetUp() override {
    WidgetTest::SetUp();
    settings->changed.connect([this](const std::string& k) { heard.push_back(k); });
  }
  // A row placed in the root, with its slider and value label.
  struct Row {
    bx::Control* row;
    bx::Slider* slider;
    bx::Label* value;
  };
  Row slider_row(const SliderItem& item, float y = 40) {
    auto* r = add(SettingRow::slider(item));
    r->set_rect({{40, y}, {600, 44}});
    layout();
    return {r, static_cast<bx::Slider*>(r->child(1)), static_cast<bx::Label*>(r->child(2))};
  }
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(SettingRowTest, BuildingWritesNothingAndShowsTheStoredValue) {
  settings->write("volume_master", 0.93);  // off the slider's steps
  heard.clear();
  std::vector<Row> rows;
  float y = 0;
  for (const auto& item : SettingRow::SOUND) rows.push_back(slider_row(item, y += 50));
  for (const auto& item : SettingRow::CONTROLS) rows.push_back(slider_row(item, y += 50));
  add(SettingRow::toggle("Sonido", "sound"));
  frames(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(rows[0].value->text(), "93 %");
  EXPECT_DOUBLE_EQ(settings->read("volume_master").as_real(), 0.93);
  EXPECT_EQ(rows[2].value->text(), "35 %");  // the music default
  EXPECT_EQ(rows[0].row->tooltip(), "");
  EXPECT_EQ(rows[4].row->tooltip(), "Cuánto gira el taco al arrastrar sobre la mesa");
  EXPECT_EQ(rows[4].slider->accessible_name(), "Apuntado");
  EXPECT_EQ(rows[4].slider->focus_mode(), bx::FocusMode::NONE);
}

TEST_F(SettingRowTest, SlidersStepFromTheirMinimumAndReadInPercent) {
  struct Case {
    const char* key;
    double set;
    double stored;
    const char* text;
  };
  const Case cases[] = {
      {"sensitivity", 5.0, 2.0, "200 %"}, {"sensitivity", 0.0, 0.3, "30 %"},  {"sensitivity", 0.33, 0.35, "35 %"},
      {"cue_speed", 1.0, 1.0, "100 %"},   {"cue_speed", 0.12, 0.1, "10 %"},   {"precision", 3.0, 3.0, "300 %"},
      {"power_sens", 0.52, 0.5, "50 %"},  {"volume_music", 0.9, 0.9, "90 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.set));
    const SliderItem* item = nullptr;
    for (const auto& i : SettingRow::CONTROLS)
      if (i.key == c.key) item = &i;
    for (const auto& i : SettingRow::SOUND)
      if (i.key == c.key) item = &i;
    ASSERT_TRUE(item);
    Row r = slider_row(*item);
    r.slider->set_value(c.set);
    EXPECT_EQ(r.value->text(), c.text);
    EXPECT_NEAR(settings->read(c.key).as_real(), c.stored, 1e-9);
    root->remove_child(r.row).reset();
  }
}

TEST_F(SettingRowTest, ResetBringsEveryControlSliderBackWithoutWritingThroughThem) {
  for (const auto& item : SettingRow::CONTROLS) settings->write(item.key, 1.7);
  std::vector<Row> rows;
  float y = 0;
  for (const auto& item : SettingRow::CONTROLS) rows.push_back(slider_row(item, y += 50));
  // Shown as stored, even past a slider's end ("cue_speed" stops at 1.0).
  for (const Row& r : rows) EXPECT_EQ(r.value->text(), "170 %");
  heard.clear();
  SettingRow::reset_controls();
  for (const Row& r : rows) {
    EXPECT_EQ(r.value->text(), "100 %");
    EXPECT_DOUBLE_EQ(r.slider->value(), 1.0);
  }
  // One notice per key, none written back by a slider.
  EXPECT_EQ(heard, (std::vector<std::string>{"sensitivity", "cue_move", "cue_speed", "power_sens", "precision"}));
}

TEST_F(SettingRowTest, RowsFollowChangesMadeElsewhereOnlyWhileInTheTree) {
  Row r = slider_row(SettingRow::SOUND[1]);
  auto* sw = add(SettingRow::toggle("Sonido", "sound"));
  settings->write("volume_sfx", 0.4);
  settings->write("sound", false);
  EXPECT_EQ(r.value->text(), "40 %");
  EXPECT_FALSE(sw->on());
  heard.clear();
  // A change within half a step is the slider's own value: left alone.
  settings->write("volume_sfx", 0.41);
  EXPECT_DOUBLE_EQ(r.slider->value(), 0.4);
  EXPECT_EQ(r.value->text(), "41 %");

  auto kept = root->remove_child(r.row);
  settings->write("volume_sfx", 0.8);
  EXPECT_EQ(r.value->text(), "41 %");

  // The switch writes its key on each toggle.
  sw->set_rect({{40, 300}, {400, 56}});
  layout();
  click(centre(sw));
  EXPECT_TRUE(settings->read("sound").as_bool());
}

TEST_F(SettingRowTest, VolumeSlidersClickOnReleaseAndMusicPreviews) {
  test::FakeMixer mixer;
  brelvano::Sfx sfx(mixer, *settings);
  Row master = slider_row(SettingRow::SOUND[0], 40);
  Row music = slider_row(SettingRow::SOUND[2], 120);
  const float y = master.slider->global_rect().pos.y + 22;
  const float x0 = master.slider->global_rect().pos.x;
  auto ball_clicks = [&] {
    int n = 0;
    for (const auto& s : mixer.starts) n += s.sound.rfind("ball", 0) == 0;
    return n;
  };
  press({x0 + 100, y});
  frame();
  move({x0 + 200, y});
  frame();
  move({x0 + 300, y});
  frame();
  EXPECT_EQ(ball_clicks(), 0);
  release({x0 + 300, y});
  frame();
  EXPECT_EQ(ball_clicks(), 1);

  EXPECT_EQ(sfx.preview_left(), 0);
  music.slider->set_value(0.6);
  EXPECT_GT(sfx.preview_left(), 0);
  sfx.end_frame(0);
}
