#pragma once
#include <string>

struct Mix_Chunk;

namespace engine {

// Decodes a whole Ogg Vorbis file into a chunk in the open mixer's sample format, without taking
// the mixer's lock: SDL_mixer's own loader holds it for the whole decode (a minute of music stops
// every effect and volume change meanwhile), which would stall the main thread whenever the
// decoder thread works on music. Null when the file is not Ogg Vorbis, is damaged or no mixer is
// open; the caller then falls back to the mixer's loader.
Mix_Chunk* DecodeOggVorbis(const std::string& file);

}  // namespace engine
