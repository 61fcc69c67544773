/*
 * Turns mono float samples into an Ogg Vorbis stream held in a string, and can write that string
 * to disk. EncodeOgg drives one Encoder in a fixed order: Start emits the header pages, Feed takes
 * the samples block by block, a Feed with a count of zero ends the stream, and Finish flushes
 * whatever libogg still buffers. All steps append to the same string, so pages land in file order.
 * WriteOgg encodes before it opens the file, so an encoder error leaves an existing file
 * untouched.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace sfx {
namespace {

constexpr int kSerial = 0x7A3B;       // any fixed number: a random one would change the bytes each run
constexpr long kBlockSamples = 4096;  // samples handed to the encoder at a time

// A page only points into libogg's own memory, which later calls on the stream reuse, so its bytes
// are copied at once.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the libvorbis and libogg state of one encoding, released in any case.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // True once dsp, block and stream are initialised; the destructor clears those three only then.
  bool analysing = false;

  Encoder() { vorbis_info_init(&info); vorbis_comment_init(&comment); }
  ~Encoder() {
    if (analysing) {
      // The block goes before the dsp state it belongs to, and info goes last because dsp refers
      // to it.
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Start(int rate, float quality, std::string& out) {
    if (vorbis_encode_init_vbr(&info, 1, rate, std::clamp(quality, -0.1f, 1.f)) != 0) return false;
    vorbis_comment_add_tag(&comment, "ENCODER", "tamblor sfxgen");
    if (vorbis_analysis_init(&dsp, &info) != 0) return false;
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, kSerial);
    analysing = true;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);  // audio starts on a page of its own
    return true;
  }

  // Hands samples to the encoder (none = end of stream) and appends every finished page.
  void Feed(const float* samples, long count, std::string& out) {
    // A count of zero skips the copy but still reaches vorbis_analysis_wrote, which takes it as
    // the end of the stream.
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      std::copy(samples, samples + count, buffer[0]);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    // One batch of samples may complete no Vorbis block or several, so each stage is drained until
    // it has nothing more to give.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  }

  void Finish(std::string& out) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
  }
};

}  // namespace

std::string EncodeOgg(const Signal& s, int rate, float quality) {
  std::string out;
  Encoder encoder;
  if (!encoder.Start(rate, quality, out)) return {};
  Signal clipped(s.size());
  std::transform(s.begin(), s.end(), clipped.begin(), [](float v) { return std::clamp(v, -1.f, 1.f); });
  // 10000 samples go in as 4096, 4096 and 1808.
  for (size_t at = 0; at < clipped.size(); at += kBlockSamples) {
    const long count = static_cast<long>(std::min<size_t>(kBlockSamples, clipped.size() - at));
    encoder.Feed(clipped.data() + at, count, out);
  }
  encoder.Feed(nullptr, 0, out);
  encoder.Finish(out);
  return out;
}

bool WriteOgg(const std::string& path, const Signal& s, int rate, float quality) {
  const std::string bytes = EncodeOgg(s, rate, quality);
  // Even an empty signal yields header pages, so empty bytes can only mean that Start failed.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace sfx
