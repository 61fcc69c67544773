/*
 * Tracks a main sound and a list of layered one-shots as timestamps on the device clock, and
 * passes changes on to device channels when a device exists. Whether a sound is active, and how
 * far it has got, is worked out from those timestamps and never asked of a channel. Starting fills
 * in a voice and opens its channel, except for a loop whose clip is not ready, which gets its
 * channel later from Update. Stopping puts the voice back to its defaults.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

bool AudioSource::Voice::Active(double now) const {
  if (!clip) return false;
  return loop ? true : Elapsed(now) < clip->length();
}

double AudioSource::Voice::Elapsed(double now) const {
  // A paused voice is measured up to its pause, so it cannot run out meanwhile: started at 10 and
  // paused at 12, it stays at 2.
  return (pausedAt >= 0 ? pausedAt : now) - startedAt;
}

double AudioSource::Now() const {
  const AudioDevice* device = AudioDevice::TryGet();
  return device ? device->clock() : 0.0;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  AudioDevice* device = AudioDevice::TryGet();
  if (!device) return;
  if (mainActive_) device->SetChannelVolume(main_.ticket, volume_);
  for (auto& shot : shots_) device->SetChannelVolume(shot.ticket, volume_ * shot.volumeScale);
}

void AudioSource::StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, bool looping, float scale) {
  v = Voice{};
  v.clip = c;
  v.loop = looping;
  v.volumeScale = scale;
  // The clock starts here even for a loop still waiting for samples, so its time runs on before it
  // is heard.
  v.startedAt = Now();
  AudioDevice* device = AudioDevice::TryGet();
  if (!device) return;
  if (looping && !c->ready()) {
    v.awaitingSamples = true;
    device->DecodeSoon(c);
    return;
  }
  v.ticket = device->StartChannel(*c, looping, volume_ * scale);
}

// A loop that was waiting for its samples starts sounding (from its start, at the volume and
// pause state it has now).
void AudioSource::Update() {
  if (!mainActive_ || !main_.awaitingSamples || !main_.clip->ready()) return;
  main_.awaitingSamples = false;
  AudioDevice* device = AudioDevice::TryGet();
  if (!device) return;
  main_.ticket = device->StartChannel(*main_.clip, true, volume_);
  // The channel has only just been started, so a pause made during the wait must be applied to it
  // now.
  if (main_.pausedAt >= 0) device->PauseChannel(main_.ticket, true);
}

void AudioSource::StopVoice(Voice& v) {
  if (AudioDevice* device = AudioDevice::TryGet()) device->StopChannel(v.ticket);
  v = Voice{};
}

void AudioSource::Play() {
  // Stopping comes before the clip check, so Play without a clip still ends the previous sound.
  StopVoice(main_);
  mainActive_ = false;
  if (!clip) return;
  StartVoice(main_, clip, loop, 1.f);
  mainActive_ = true;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  DropFinishedShots();
  shots_.emplace_back();
  StartVoice(shots_.back(), oneShot, false, std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::Stop() {
  StopVoice(main_);
  mainActive_ = false;
  for (auto& shot : shots_) StopVoice(shot);
  shots_.clear();
}

void AudioSource::Pause() {
  const double now = Now();
  AudioDevice* device = AudioDevice::TryGet();
  auto pause = [&](Voice& v) {
    // A second Pause must keep the first timestamp, or the gap between the two would count as
    // played.
    if (v.pausedAt >= 0) return;
    v.pausedAt = now;
    if (device) device->PauseChannel(v.ticket, true);
  };
  if (mainActive_) pause(main_);
  for (auto& shot : shots_) pause(shot);
}

void AudioSource::UnPause() {
  const double now = Now();
  AudioDevice* device = AudioDevice::TryGet();
  auto resume = [&](Voice& v) {
    if (v.pausedAt < 0) return;
    // Moves the start by the length of the pause: started at 10, paused at 12, resumed at 15 gives
    // 13, so 2 seconds have still elapsed.
    v.startedAt += now - v.pausedAt;
    v.pausedAt = -1;
    if (device) device->PauseChannel(v.ticket, false);
  };
  if (mainActive_) resume(main_);
  for (auto& shot : shots_) resume(shot);
}

bool AudioSource::isPlaying() const {
  return mainActive_ && main_.pausedAt < 0 && main_.Active(Now());
}

float AudioSource::time() const {
  if (!mainActive_ || !main_.Active(Now())) return 0.f;
  const double elapsed = main_.Elapsed(Now());
  const double length = main_.clip->length();
  // A loop wraps at its length (10 seconds into a 4 second clip gives 2); the length check avoids
  // fmod by zero, which yields NaN.
  return static_cast<float>(main_.loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::DropFinishedShots() const {
  const double now = Now();
  std::erase_if(shots_, [now](const Voice& v) { return !v.Active(now); });
}

int AudioSource::oneShotCount() const {
  DropFinishedShots();
  return static_cast<int>(shots_.size());
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
