#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/base/task.h"
#include "platform/gui/button.h"

namespace bx {
class PictureRect;
}

namespace brelvano {

// A round button that runs an awaited job and spins its icon meanwhile, for at least
// LEAST seconds, so a quick answer still shows that something happened. A press while the
// job runs is ignored. A job that gives false ends with an error toast of the failure
// text, unless the button left the tree meanwhile.
class RefreshButton : public bx::Button {
 public:
  using Job = std::function<bx::Task<bool>()>;
  static constexpr double LEAST = 0.5;
  static constexpr double TURNS_PER_SECOND = 1.1;

  RefreshButton(Job work, std::string hint, std::string failure);

  // The header's button: refreshes the session's wallet.
  static std::unique_ptr<RefreshButton> balance();

  // Runs the job once; pressing the button calls it.
  void run();

  bool running() const { return _running; }
  double elapsed() const { return _elapsed; }
  bx::PictureRect* spinner() const { return _icon; }
  const std::string& failure() const { return _failure; }

 protected:
  void activate() override;
  void process(double dt) override;

 private:
  static bx::Task<void> work(bx::Weak<RefreshButton> self, Job job);
  void finish();

  Job _job;
  std::string _failure;
  bx::PictureRect* _icon = nullptr;
  bool _running = false;
  double _elapsed = 0;
};

}  // namespace brelvano
