#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/EventList.h"

namespace engine {

class TweenAnimation;

// A small state machine over the tween clips of a TweenAnimation: each state plays one clip, and
// integer parameters pick the state. Panels use the parameter "AnimState" (0 in, 1 out):
//   auto* anim = panel->AddComponent<Animator>();
//   anim->AddAnimState("In", "panel_in", 0).AddAnimState("Out", "panel_out", 1);
//   anim->SetInteger(Animator::kAnimState, 1);  // the out clip starts at this frame's LateUpdate
// - A transition fires when its parameter is set to its value while another state plays; setting
//   a parameter to the value it has while its state plays changes nothing. Play enters a state
//   directly.
// - State changes happen in LateUpdate, after the frame's updates and routines and before its
//   end-of-frame routines: a routine that sets a parameter and waits for the end of the frame then
//   reads the new state; one that reads at once still sees the old state.
// - When the animator is enabled (its panel shown) it enters, from the start, the state its
//   parameters select (the first transition that holds), else the default state (the first added).
// - updateMode picks scaled game time or unscaled real time (animations that keep moving while
//   the game is paused); a change applies to the running clip at once.
// - onStateEnd is raised once when the current state's clip reaches its end.
class Animator : public Component {
 public:
  static constexpr std::string_view kAnimState = "AnimState";
  enum class UpdateMode { Normal, UnscaledTime };

  TweenAnimation* clips = nullptr;  // null: the TweenAnimation on this object

  Animator& AddState(std::string name, std::string clipId);
  Animator& AddTransition(std::string toState, std::string parameter, int equals);
  // A state entered when "AnimState" becomes animState.
  Animator& AddAnimState(std::string name, std::string clipId, int animState);
  void SetDefaultState(std::string_view name);
  bool HasState(std::string_view name) const;

  void SetInteger(std::string_view parameter, int value);
  int GetInteger(std::string_view parameter) const;  // 0 when never set
  // Enters the state now, from the start of its clip; false (and a log line) for an unknown name.
  bool Play(std::string_view state);

  UpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode);

  const std::string& currentStateName() const;  // empty before the first state
  // Length of one run of the current state's clip in seconds; 0 without a state or clip.
  float currentStateLength() const;
  float currentStateTime() const;  // played seconds of the current clip
  bool currentStateFinished() const;

  EventList<const std::string&> onStateEnd;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct State {
    std::string name, clip;
  };
  struct Transition {
    std::string to, parameter;
    int equals;
  };
  struct Parameter {
    std::string name;
    int value = 0;
    bool changed = false;
  };
  TweenAnimation* Clips() const;
  int FindState(std::string_view name) const;
  Parameter* FindParameter(std::string_view name);
  const Parameter* FindParameter(std::string_view name) const;
  int StateSelectedByParameters(bool changedOnly) const;
  void Enter(int state);
  void StopClip(TweenAnimation& anim);
  void ApplyUpdateMode();
  void ClearChanges();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> parameters_;
  int default_ = 0;
  int current_ = -1;
  bool pendingEntry_ = false;
  bool endRaised_ = false;
  UpdateMode updateMode_ = UpdateMode::Normal;
};

}  // namespace engine
