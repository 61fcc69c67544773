#include "engine/audio/ClipDecoder.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

ClipDecoder::~ClipDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ClipDecoder::Hold(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->ready()) return;
  std::lock_guard lock(mutex_);
  held_.push_back(clip);
  if (released_) {
    StartLocked();
    wake_.notify_all();
  }
}

void ClipDecoder::Soon(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->ready()) return;
  {
    std::lock_guard lock(mutex_);
    const bool asked = std::any_of(soon_.begin(), soon_.end(), [&](const auto& w) { return w.lock() == clip; });
    if (!asked) soon_.push_back(clip);
    if (released_) StartLocked();
  }
  wake_.notify_all();
}

void ClipDecoder::ReleaseAll() {
  {
    std::lock_guard lock(mutex_);
    if (released_) return;
    released_ = true;
    if (!held_.empty() || !soon_.empty()) StartLocked();
  }
  wake_.notify_all();
}

void ClipDecoder::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !released_ || (!busy_ && soon_.empty() && held_.empty()); });
}

void ClipDecoder::StartLocked() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

std::shared_ptr<AudioClip> ClipDecoder::Next() {
  if (!released_) return nullptr;
  while (!soon_.empty()) {
    auto clip = soon_.front().lock();
    soon_.erase(soon_.begin());
    if (clip && !clip->ready()) return clip;
  }
  std::erase_if(held_, [](const std::weak_ptr<AudioClip>& w) {
    auto clip = w.lock();
    return !clip || clip->ready();
  });
  if (held_.empty()) return nullptr;
  auto shortest = std::min_element(held_.begin(), held_.end(), [](const auto& a, const auto& b) {
    return a.lock()->length() < b.lock()->length();
  });
  auto clip = shortest->lock();
  held_.erase(shortest);
  return clip;
}

void ClipDecoder::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    auto clip = Next();
    if (!clip) {
      busy_ = false;
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    busy_ = true;
    lock.unlock();
    clip->Decode();
    clip.reset();  // the last owner may be gone: the clip is freed here, off the lock
    lock.lock();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace engine
