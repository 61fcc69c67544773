#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;

// Decodes clips on a worker thread so that a start-up or a step never waits for a minute of music.
// Nothing is decoded before ReleaseAll (the first frame gets the CPU to itself); then clips asked
// for go first, and the rest shortest first (effects before music).
// A clip played before its turn is decoded by the player there and then (AudioClip::chunk), so the
// worker only ever saves time, it is never needed for a sound to be heard.
class ClipDecoder {
 public:
  ClipDecoder() = default;
  ~ClipDecoder();  // waits for the clip being decoded, drops the rest
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  // A clip to decode once the rest are released (see ReleaseAll).
  void Hold(const std::shared_ptr<AudioClip>& clip);
  // A clip wanted soon: decoded ahead of everything else.
  void Soon(const std::shared_ptr<AudioClip>& clip);
  // Lets the worker go on to every held clip (called once the first frame is on screen).
  void ReleaseAll();
  // Blocks until every clip is decoded (at once when not released yet: nothing will be).
  void WaitIdle();

 private:
  void Run();
  std::shared_ptr<AudioClip> Next();  // under mutex_
  void StartLocked();
  void DecodeSoonHere(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<std::weak_ptr<AudioClip>> soon_;
  std::vector<std::weak_ptr<AudioClip>> held_;
  bool released_ = false;
  bool stop_ = false;
  bool busy_ = false;
  bool noThreads_ = false;
  std::thread worker_;
};

}  // namespace engine
