/*
 * Feeds one worker thread from two lists of weakly held clips, all guarded by a single mutex.
 * Requests only queue up until the release, and the worker is not created before it. The worker
 * picks a clip under the lock, decodes it with the lock open, and reports idle once neither list
 * yields a clip. Where no thread can be created, the calling thread decodes the urgent list
 * itself.
 */
#include "engine/audio/ClipDecoder.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioClip.h"

namespace engine {

ClipDecoder::~ClipDecoder() {
  {
    // The worker holds the mutex from testing stop_ until it waits, so setting the flag under it
    // means the wake-up cannot be missed.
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
    std::unique_lock lock(mutex_);
    const bool asked = std::any_of(soon_.begin(), soon_.end(), [&](const auto& w) { return w.lock() == clip; });
    if (!asked) soon_.push_back(clip);
    if (released_) {
      StartLocked();
      DecodeSoonHere(lock);
    }
  }
  wake_.notify_all();
}

void ClipDecoder::ReleaseAll() {
  {
    std::unique_lock lock(mutex_);
    if (released_) return;
    released_ = true;
    if (!held_.empty() || !soon_.empty()) StartLocked();
    DecodeSoonHere(lock);
  }
  wake_.notify_all();
}

void ClipDecoder::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !released_ || noThreads_ || (!busy_ && soon_.empty() && held_.empty()); });
}

// A platform without threads (a browser page without shared memory) refuses the worker: the
// clips asked for soon are then decoded by the caller (after the first frame, like the worker
// would), the others on their first play.
void ClipDecoder::StartLocked() {
  if (worker_.joinable() || noThreads_) return;
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    noThreads_ = true;
  }
}

void ClipDecoder::DecodeSoonHere(std::unique_lock<std::mutex>& lock) {
  if (!noThreads_) return;
  std::vector<std::weak_ptr<AudioClip>> soon;
  // Taking the whole list first lets the decoding run unlocked, while clips asked for meanwhile
  // collect in the emptied soon_.
  soon.swap(soon_);
  lock.unlock();
  for (const auto& w : soon)
    if (auto clip = w.lock()) clip->Decode();
  lock.lock();
}

std::shared_ptr<AudioClip> ClipDecoder::Next() {
  if (!released_) return nullptr;
  while (!soon_.empty()) {
    auto clip = soon_.front().lock();
    soon_.erase(soon_.begin());
    // Clips freed or decoded since they were queued are passed over.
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
      // Needs no predicate: a spurious wake-up merely runs Next again.
      wake_.wait(lock);
      continue;
    }
    // Set under the same lock that took the clip off its list, so WaitIdle cannot see empty lists
    // while a clip is still in hand.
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
