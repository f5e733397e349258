#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/session_records.h"
#include "game/view/ball_spots.h"
#include "game/cues/cue_model.h"
#include "platform/base/math.h"
#include "platform/base/task.h"
#include "platform/render/node3d.h"

namespace bx {
class MeshNode;
}

namespace brelvano {

// The cue shown on the table: poses a cue model behind the cue ball along the aim, pulled
// back by the power, struck off-centre by the spin and lifted just enough to clear the rails
// and the balls behind; eases between poses, plays the stroke in time with a shot's start
// buffer and hides itself after the follow-through. Keeps up to three built models.
//
// Its frame: the node stands at the contact point; its up axis runs from the tip toward the
// butt, rising at the lift; the holder slides along it with the model's tip at its origin.
class CueStick : public bx::Node3D {
 public:
  using Model = CueModel;

  static constexpr float GAP = 0.026f;  // ball surface to tip at zero power
  static constexpr float PULL = 0.24f;  // extra pull-back at full power
  static constexpr float ELEVATION = 6.0f;  // degrees
  static constexpr float STEEPEST = 58.0f;
  static constexpr float THICK = 1.3f;  // across the axis only
  static constexpr double FOLLOW = 0.1;
  static constexpr double RETREAT = 0.26;
  static constexpr std::size_t CACHE = 3;
  static constexpr float CLEARANCE = 0.0135f;  // the cue's radius where it passes over things

  // What a stroke follows: the playback's start buffer and the struck ball. A source that
  // reports the ball gone (pocketed) counts as the ball having travelled.
  struct Stroke {
    std::function<bool()> started;       // the start buffer is over
    std::function<double()> countdown;   // its progress, 0 .. 1
    std::function<bx::vec2()> ball_pos;
    std::function<bool()> ball_pocketed;
  };

  // Paints the house cue and hides itself.
  CueStick();
  ~CueStick() override;

  // Shows the model of a design (the empty design is the house cue); nothing when the shown
  // model was built from an equal record.
  void paint(const ItemDesign& design);
  // Builds a design's model ahead of use and, in the tree, draws it tiny for three frames so
  // its materials are ready before it is first shown.
  bx::Task<> prepare(ItemDesign design);

  // Poses the cue (ignored during a stroke; nothing when visible and posed the same).
  void aim(bx::vec2 cue_ball, bx::vec2 dir, float power01, bx::vec2 effect = bx::vec2(0),
           const BallSpots& balls = {});
  template <class BallMap>
  void aim(bx::vec2 cue_ball, bx::vec2 dir, float power01, bx::vec2 effect, const BallMap& balls) {
    aim(cue_ball, dir, power01, effect, spots_of(balls));
  }
  // The lift in degrees that clears the rails and the balls behind `from` along -dir.
  static float lift_for(bx::vec2 from, bx::vec2 dir, float height, const BallSpots& balls);

  // Plays the stroke; nothing when the cue is hidden.
  void strike(Stroke stroke);
  // A shot's playback (followed while it lives) and its cue ball, which must outlive the
  // stroke: the view's ball set lives for the run.
  template <class Playback, class BallT>
  void strike(Playback& playback, const BallT& ball) {
    bx::Weak<Playback> p(&playback);
    const BallT* b = &ball;
    strike(Stroke{[p] { return !p || p->started(); }, [p] { return p ? p->countdown() : 1.0; },
                  [b] { return bx::vec2(b->pos); }, [b] { return static_cast<bool>(b->pocketed); }});
  }

  // The aim direction the cue shows, read back from its axis.
  bx::vec2 shown_aim() const;
  bool striking() const { return _striking; }
  float lift() const { return _lift; }
  float wanted_lift() const { return _want_lift; }
  float pull() const { return _pull; }
  float slide() const;  // the holder's place along the axis, world units
  bx::Node3D* holder() const { return _holder; }
  Model* model() const { return _shown; }
  const std::vector<Model*>& cache() const { return _cache; }
  bx::MeshNode* shadow() const { return _shadow; }

  std::string_view kind() const override { return "CueStick"; }

 protected:
  void process(double dt) override;

 private:
  Model* model_for(const ItemDesign& design);
  void take_back(Model* m);
  void apply_pose();
  void place_shadow();
  void stroke_step(double dt);
  void set_slide(float world);

  bx::Node3D* _holder = nullptr;
  Model* _shown = nullptr;
  std::vector<Model*> _cache;
  bx::MeshNode* _shadow = nullptr;

  bool _posed = false;
  bx::vec2 _last_ball{0}, _last_dir{0}, _last_effect{0};
  float _last_power = 0;
  bx::vec2 _dir{1, 0};
  float _want_pull = 0, _pull = 0;
  float _want_lift = ELEVATION, _lift = ELEVATION;

  bool _striking = false;
  Stroke _stroke;
  bx::vec2 _stroke_from{0};
  float _stroke_slide = 0;
  double _stroke_time = 0;
};

}  // namespace brelvano
