/*
 * Turns parameter values and direct Play calls into clip restarts on a TweenAnimation. SetInteger
 * only stores a value and a changed flag; LateUpdate picks a state from them, enters it, clears
 * the flags and then raises onStateEnd. Play enters its state at once. States are held by index
 * into states_, which only grows, so current_ and default_ stay valid as states are added.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {

// Looked up on every call, so a component added later is still found; the result can be null.
TweenAnimation* Animator::Clips() const { return clips ? clips : gameObject().GetComponent<TweenAnimation>(); }

Animator& Animator::AddState(std::string name, std::string clipId) {
  if (int i = FindState(name); i >= 0)
    states_[static_cast<size_t>(i)].clip = std::move(clipId);
  else
    states_.push_back({std::move(name), std::move(clipId)});
  return *this;
}

Animator& Animator::AddTransition(std::string toState, std::string parameter, int equals) {
  // Starts at 0 and unchanged, so a transition on 0 can be selected on enable without any
  // SetInteger, yet does not fire by itself afterwards.
  if (!FindParameter(parameter)) parameters_.push_back({parameter, 0, false});
  transitions_.push_back({std::move(toState), std::move(parameter), equals});
  return *this;
}

Animator& Animator::AddAnimState(std::string name, std::string clipId, int animState) {
  AddState(name, std::move(clipId));
  return AddTransition(std::move(name), std::string(kAnimState), animState);
}

void Animator::SetDefaultState(std::string_view name) {
  if (int i = FindState(name); i >= 0) default_ = i;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

Animator::Parameter* Animator::FindParameter(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParameter(name);
}

void Animator::SetInteger(std::string_view parameter, int value) {
  Parameter* p = FindParameter(parameter);
  if (!p) {
    parameters_.push_back({std::string(parameter), value, true});
    return;
  }
  p->value = value;
  p->changed = true;
}

int Animator::GetInteger(std::string_view parameter) const {
  const Parameter* p = FindParameter(parameter);
  return p ? p->value : 0;
}

bool Animator::Play(std::string_view state) {
  int i = FindState(state);
  if (i < 0) {
    Log().warn("animator on {}: no state \"{}\"", object() ? object()->Path() : "?", state);
    return false;
  }
  // Drops the entry waiting since OnEnable, which would otherwise replace this state in
  // LateUpdate. Changed flags stay, so a parameter set earlier in the frame can still select
  // another state there.
  pendingEntry_ = false;
  Enter(i);
  return true;
}

// Transitions are tried in the order they were added, and one that names an unknown state is
// passed over. changedOnly limits the search to parameters set since the last LateUpdate.
int Animator::StateSelectedByParameters(bool changedOnly) const {
  for (const Transition& t : transitions_) {
    const Parameter* p = FindParameter(t.parameter);
    if (!p || p->value != t.equals || (changedOnly && !p->changed)) continue;
    if (int s = FindState(t.to); s >= 0) return s;
  }
  return -1;
}

void Animator::Enter(int state) {
  TweenAnimation* anim = Clips();
  // Entering the current state again skips the stop and just restarts its clip.
  if (current_ >= 0 && current_ != state && anim) StopClip(*anim);
  current_ = state;
  endRaised_ = false;
  if (!anim) return;
  const std::string& clip = states_[static_cast<size_t>(state)].clip;
  // The mode is applied after each successful restart, so one chosen during another state also
  // reaches this clip.
  if (!clip.empty() && anim->Restart(clip)) ApplyUpdateMode();
}

void Animator::StopClip(TweenAnimation& anim) {
  if (current_ < 0) return;
  const std::string& clip = states_[static_cast<size_t>(current_)].clip;
  if (anim.HasClip(clip)) anim.Stop(clip);  // a missing clip was reported when it failed to play
}

void Animator::SetUpdateMode(UpdateMode mode) {
  updateMode_ = mode;
  ApplyUpdateMode();
}

void Animator::ApplyUpdateMode() {
  if (current_ < 0) return;
  if (TweenAnimation* anim = Clips())
    anim->tween(states_[static_cast<size_t>(current_)].clip).SetUpdate(updateMode_ == UpdateMode::UnscaledTime);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNone;
}

float Animator::currentStateLength() const {
  if (current_ < 0) return 0;
  TweenAnimation* anim = Clips();
  if (!anim) return 0;
  const float d = anim->tween(states_[static_cast<size_t>(current_)].clip).Duration(false);
  return d > 0 ? d : 0;
}

float Animator::currentStateTime() const {
  if (current_ < 0) return 0;
  TweenAnimation* anim = Clips();
  return anim ? anim->tween(states_[static_cast<size_t>(current_)].clip).Elapsed(false) : 0;
}

bool Animator::currentStateFinished() const {
  if (current_ < 0) return false;
  TweenAnimation* anim = Clips();
  if (!anim) return true;
  TweenHandle t = anim->tween(states_[static_cast<size_t>(current_)].clip);
  return !t.IsActive() || t.IsComplete();
}

void Animator::ClearChanges() {
  for (Parameter& p : parameters_) p.changed = false;
}

// Entry waits for LateUpdate, so parameters set between enabling and then still decide the first
// state.
void Animator::OnEnable() { pendingEntry_ = true; }

void Animator::OnDisable() {
  if (TweenAnimation* anim = Clips()) StopClip(*anim);
  pendingEntry_ = false;
}

void Animator::LateUpdate() {
  if (pendingEntry_) {
    pendingEntry_ = false;
    const int s = StateSelectedByParameters(false);
    if (s >= 0 || !states_.empty()) Enter(s >= 0 ? s : default_);
  } else if (const int s = StateSelectedByParameters(true); s >= 0 && s != current_) {
    Enter(s);
  }
  // Cleared before the event, so a parameter set by a listener keeps its flag until the next
  // LateUpdate.
  ClearChanges();
  if (current_ >= 0 && !endRaised_ && currentStateFinished()) {
    // Set before the call: a listener that enters a state resets it through Enter, and that state
    // can then raise its own end.
    endRaised_ = true;
    const std::string name = currentStateName();  // a listener may enter another state
    onStateEnd.Invoke(name);
  }
}

}  // namespace engine
