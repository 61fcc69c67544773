/*
 * Plays clips on mixer channels and keeps a record beside each one with its volume, pause state
 * and serial number. Effects start on a free channel and are steered through tickets, which work
 * only while the channel's serial still matches; music has a channel of its own. When no device is
 * open the mixer calls are skipped, but the clock, the pause state and the chosen music are still
 * kept. A decoder exists only with an open device and is shared weakly with the clip loader.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr const char* kClipExtensions[] = {".wav", ".ogg"};

}  // namespace

AudioDevice::AudioDevice(bool silent) {
  if (silent) {
    Log().info("audio: silent backend by request");
    return;
  }
  if (!TryOpen()) Log().warn("audio: no sound device ({}); playing silently", SDL_GetError());
}

AudioDevice::~AudioDevice() {
  decoder_.reset();  // the worker is done before the mixer closes (the loader holds it weakly)
  // Without a device nothing was opened, so there is nothing to close; TryOpen has already undone
  // its own partial start.
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG clips simply fail to load without it
  const int count = Mix_AllocateChannels(kInitialChannels);
  Mix_ReserveChannels(1);  // the music never loses its channel to an effect
  // Sized by what the mixer really granted, so that each index in channels_ is a valid mixer
  // channel.
  channels_.assign(static_cast<size_t>(count), Channel{});
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  open_ = true;
  decoder_ = std::make_shared<ClipDecoder>();
  Log().debug("audio: device open on driver \"{}\" with {} channels", driver_, count);
  return true;
}

double AudioDevice::RawClock() const {
  return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0.0;
}

// Paused at 10 s and resumed at 14 s, the clock reads 10 throughout the pause; pausedTotal_ is
// then 4, so at 20 s it reads 16.
double AudioDevice::clock() const { return (paused_ ? pausedAt_ : RawClock()) - pausedTotal_; }

void AudioDevice::PauseAll() {
  // A second pause must not move pausedAt_, or the time since the first would count as playback.
  if (paused_) return;
  paused_ = true;
  pausedAt_ = RawClock();
  if (open_) Mix_Pause(-1);
}

void AudioDevice::ResumeAll() {
  if (!paused_) return;
  paused_ = false;
  pausedTotal_ += RawClock() - pausedAt_;
  if (!open_) return;
  // Channels are resumed one by one instead of all together, to leave out those their own source
  // has paused.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].selfPaused) Mix_Resume(static_cast<int>(i));
}

int AudioDevice::MixVolume(float volume) const {
  // A source at 0.5 under a master volume of 0.5 gives 0.25, which is 32 on the mixer's scale of
  // 128.
  const float v = std::clamp(volume * masterVolume_, 0.f, 1.f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void AudioDevice::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.f, 1.f);
  if (!open_) return;
  // Each record holds the volume before the master is applied, so changing the master back and
  // forth loses nothing.
  for (size_t i = 0; i < channels_.size(); ++i) Mix_Volume(static_cast<int>(i), MixVolume(channels_[i].volume));
}

// Doubles the count, from 32 to 64, 128 and at most 256. It returns false once nothing was gained,
// which ends the retry loop in StartChannel.
bool AudioDevice::GrowChannels() {
  const int current = static_cast<int>(channels_.size());
  if (current >= kMaxChannels) return false;
  const int count = Mix_AllocateChannels(std::min(kMaxChannels, current * 2));
  channels_.resize(static_cast<size_t>(count));
  for (int i = current; i < count; ++i) Mix_Volume(i, MixVolume(1.f));
  return count > current;
}

// Serials handed out start at 1 and a cleared record has 0, so a ticket for a stopped channel no
// longer matches. The channel test comes first, as it guards the index.
bool AudioDevice::Holds(Ticket t) const {
  return open_ && t.channel >= 0 && t.channel < static_cast<int>(channels_.size()) &&
         channels_[static_cast<size_t>(t.channel)].serial == t.serial;
}

AudioDevice::Ticket AudioDevice::StartChannel(const AudioClip& clip, bool loop, float volume) {
  // Calling chunk() decodes a pending clip right here, on the calling thread.
  if (!open_ || !clip.chunk()) return {};
  int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  while (channel < 0 && GrowChannels()) channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  if (channel < 0) {
    Log().debug("audio: every channel is busy; \"{}\" is skipped", clip.name());
    return {};
  }
  auto& ch = channels_[static_cast<size_t>(channel)];
  // The new serial cuts off tickets from whatever played on this channel before.
  ch = Channel{++lastSerial_, volume, false};
  Mix_Volume(channel, MixVolume(volume));
  // A sound started during a global pause has to wait with the others; ResumeAll sets it going.
  if (paused_) Mix_Pause(channel);
  return {channel, ch.serial};
}

void AudioDevice::StopChannel(Ticket t) {
  if (!Holds(t)) return;
  Mix_HaltChannel(t.channel);
  channels_[static_cast<size_t>(t.channel)] = Channel{};
}

void AudioDevice::PauseChannel(Ticket t, bool pause) {
  if (!Holds(t)) return;
  // Noted even during a global pause: releasing the source then only clears the flag, and
  // ResumeAll does the actual resuming.
  channels_[static_cast<size_t>(t.channel)].selfPaused = pause;
  if (pause)
    Mix_Pause(t.channel);
  else if (!paused_)
    Mix_Resume(t.channel);
}

void AudioDevice::SetChannelVolume(Ticket t, float volume) {
  if (!Holds(t)) return;
  channels_[static_cast<size_t>(t.channel)].volume = volume;
  Mix_Volume(t.channel, MixVolume(volume));
}

void AudioDevice::PlayMusic(std::shared_ptr<AudioClip> clip, float volume) {
  if (!clip) {
    StopMusic();
    return;
  }
  // Compares the clip object, not its name: a second copy loaded from the same file restarts the
  // music.
  if (clip == music_) {
    SetMusicVolume(volume);
    return;
  }
  StopMusic();
  // Stored before the device check, so musicPlaying() and music() answer the same with the silent
  // backend.
  music_ = std::move(clip);
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  if (!open_ || !music_->chunk()) return;
  // The record is filled before playback starts, so later master volume changes and ResumeAll
  // treat music like any other channel.
  channels_[kMusicChannel] = Channel{++lastSerial_, musicVolume_, false};
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
  if (Mix_PlayChannel(kMusicChannel, music_->chunk(), -1) < 0)
    Log().warn("audio: music \"{}\" cannot start: {}", music_->name(), Mix_GetError());
  else if (paused_)
    Mix_Pause(kMusicChannel);
}

void AudioDevice::StopMusic() {
  music_.reset();
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  channels_[kMusicChannel] = Channel{};
}

void AudioDevice::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  if (!open_) return;
  channels_[kMusicChannel].volume = musicVolume_;
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
}

std::string AudioDevice::ClipFileFor(const std::string& resourcePath) {
  // Any path with two dots in a row gives no file, which keeps lookups from climbing out of the
  // assets folder by "..".
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos) return {};
  std::error_code ec;
  for (const char* ext : kClipExtensions) {
    auto file = AssetPath(resourcePath + ext);
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::vector<std::string> AudioDevice::ListClips(const std::string& resourceFolder) {
  std::vector<std::string> paths;
  std::error_code ec;
  const std::filesystem::path folder = AssetPath(resourceFolder);
  // A missing folder sets ec, so the result is an empty list rather than an exception.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    const bool known = std::any_of(std::begin(kClipExtensions), std::end(kClipExtensions),
                                   [&](const char* ext) { return p.extension() == ext; });
    if (!known || !it->is_regular_file(ec)) continue;
    const std::string path = resourceFolder + "/" + p.stem().string();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);  // btn.wav + btn.ogg
  }
  // Directory order is unspecified, so sorting gives callers the same list on each system.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void AudioDevice::RegisterClipLoader(Resources& resources) {
  // Held weakly so the loader does not keep the decoder alive. After the device is gone, or when
  // it is silent, lock() gives null and clips are still loaded, just not queued.
  std::weak_ptr<ClipDecoder> decoder = decoder_;
  resources.SetClipLoader([decoder](const std::string& path) -> std::shared_ptr<AudioClip> {
    const std::string file = ClipFileFor(path);
    if (file.empty()) return nullptr;  // Resources reports the missing path once
    auto clip = AudioClip::Load(file, std::filesystem::path(path).filename().string());
    if (auto d = decoder.lock()) d->Hold(clip);
    return clip;
  });
}

void AudioDevice::DecodeSoon(const std::shared_ptr<AudioClip>& clip) {
  // With the silent backend there is no decoder, so this and the two calls below do nothing.
  if (decoder_) decoder_->Soon(clip);
}

void AudioDevice::DecodeLoadedClips() {
  if (decoder_) decoder_->ReleaseAll();
}

void AudioDevice::WaitForDecoding() {
  if (decoder_) decoder_->WaitIdle();
}

}  // namespace engine
