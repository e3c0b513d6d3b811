// Ogg Vorbis decoding (vorbisfile) over C streams, and encoding (vorbisenc).
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>

#include "platform/sound.h"

namespace platform {
namespace {

// The decoder reads the caller's stream with the C library and never closes it.
size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  // The library takes a count of items, not bytes, as fread returns; fewer than asked means the
  // end of the stream or an error.
  return std::fread(ptr, size, count, static_cast<FILE*>(source));
}
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  // The decoder treats a failed seek as a stream that can only be read forwards.
  if (!source) return -1;
  return std::fseek(static_cast<FILE*>(source), static_cast<long>(offset), whence);
}
// Together with the seek this tells the decoder how long the stream is, so both must work for a
// stream to count as seekable.
long TellCallback(void* source) { return std::ftell(static_cast<FILE*>(source)); }

// Holds one open decoder over a stream it does not own, so the stream must stay open for as long
// as this object is used.
class VorbisFileImpl final : public VorbisFile {
 public:
  VorbisFileImpl() { std::memset(&file_, 0, sizeof file_); }
  ~VorbisFileImpl() override {
    // Only a decoder that opened has state to clear; after a failed open the library has already
    // cleaned up, and the file stays with the caller.
    if (open_) ov_clear(&file_);
  }

  bool Open(FILE* stream) {
    ov_callbacks callbacks;
    callbacks.read_func = ReadCallback;
    callbacks.seek_func = SeekCallback;
    // With no close function the decoder leaves the stream open when it is cleared.
    callbacks.close_func = nullptr;
    callbacks.tell_func = TellCallback;
    if (ov_open_callbacks(stream, &file_, nullptr, 0, callbacks) != 0) return false;
    open_ = true;
    // Link -1 is the current one, here the first. Its channels and rate are copied once, so Info
    // needs no further call to the library.
    vorbis_info* info = ov_info(&file_, -1);
    if (!info) return false;
    info_.channels = info->channels;
    info_.rate = static_cast<int>(info->rate);
    return true;
  }

  VorbisInfo Info() const override { return info_; }

  // One call may give fewer bytes than asked, so a caller filling a buffer must loop. Zero is the
  // end of the data and a negative value is an error from the library.
  long Read(void* out, int bytes) override {
    if (bytes <= 0) return 0;
    int section = 0;
    return ov_read(&file_, static_cast<char*>(out), bytes, 0 /* little-endian */, 2 /* 16-bit */,
                   1 /* signed */, &section);
  }

  // Seeks by byte position in the file, not by sample, and fails on a stream that cannot seek.
  bool Rewind() override { return ov_raw_seek(&file_, 0) == 0; }

 private:
  OggVorbis_File file_;
  bool open_ = false;
  VorbisInfo info_;
};

}  // namespace

std::unique_ptr<VorbisFile> VorbisFile::Open(FILE* file) {
  if (!file) return nullptr;
  auto decoder = std::make_unique<VorbisFileImpl>();
  if (!decoder->Open(file)) return nullptr;
  return decoder;
}

bool EncodeVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality,
                  std::vector<uint8_t>* out) {
  // No samples are needed when there are no frames, so a null pcm is accepted then and the result
  // is a stream without sound. A refusal here leaves the output untouched, while a later failure
  // leaves it empty.
  if (!out || channels < 1 || channels > 8 || rate <= 0 || (frames > 0 && !pcm)) return false;
  out->clear();
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  // The analysis state keeps a pointer to info, which must therefore outlive it.
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  // A fixed stream serial number keeps the output the same from run to run.
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5a5249);

  // A page only points into the stream's own buffers, so its bytes are copied out before the next
  // call on the stream.
  auto append = [out](const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
  };

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  // The three header packets must come first and in this order. The flush below ends their last
  // page, so that sound starts on a fresh one.
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  const size_t kChunk = 1024;
  size_t done = 0;
  bool end = false;
  while (!end) {
    // For 2500 frames the passes take 1024, 1024 and 452 frames, then a pass of 0 that marks the
    // end.
    size_t n = frames - done < kChunk ? frames - done : kChunk;
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of the data
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // Splits the interleaved samples into one array for each channel and scales them: -32768
          // becomes -1.0 and 16384 becomes 0.5.
          buffer[c][i] = pcm[(done + i) * channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    // Blocks overlap, so one chunk may give no block, or several; all that are ready are drained
    // before more samples go in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        // Gives a page only once enough data has gathered or the last packet is in.
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append(page);
          if (ogg_page_eos(&page)) end = true;
        }
      }
    }
    // Ends the loop after the final drain even if no page was marked as the last.
    if (n == 0) end = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  // Cleared in the reverse order of their dependence: the block before the analysis state, and
  // info last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace platform
