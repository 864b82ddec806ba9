/*
 * Decodes MPEG audio with libmpg123 into interleaved 32-bit float frames, at the rate and channel
 * count the stream itself has, reading through a BlockReader by way of replaced read and seek
 * callbacks. Open makes the handle, limits its output to float, and learns the first format.
 * Decode returns the frames of one read. When libmpg123 reports a new format in the middle of a
 * read, Decode keeps it in next_rate and next_channels. It applies that format only after the
 * frames already delivered in the old format have been returned. Frames scans the stream for its
 * length, and Rewind seeks back to its start.
 */
#include "fmod/Mp3Decoder.h"

#include <mpg123.h>

#include <cstdio>

#include "fmod/BlockReader.h"

namespace FMOD {

namespace {
// libmpg123's reads and seeks, answered from the file's blocks.
mpg123_ssize_t Mp3Read(void* reader, void* out, size_t bytes) {
  return static_cast<BlockReader*>(reader)->Read(out, bytes);
}
off_t Mp3Seek(void* reader, off_t offset, int whence) {
  return (off_t) static_cast<BlockReader*>(reader)->Seek(offset, whence);
}
}  // namespace

Mp3Decoder::Mp3Decoder() : mp3(nullptr), next_rate(0), next_channels(0), format_pending(false) {}

Mp3Decoder::~Mp3Decoder() {
  if (mp3) mpg123_delete(mp3);
}

bool Mp3Decoder::Open(BlockReader* reader, std::string* why) {
#if MPG123_API_VERSION < 46
  // Below API version 46 the library must be initialised before any handle is made; a
  // function-local static runs the call only on the first Open, and C++11 makes that
  // initialisation thread-safe.
  static const int ready = mpg123_init();
  (void)ready;
#endif
  int result = MPG123_OK;
  mp3 = mpg123_new(nullptr, &result);
  if (!mp3) {
    *why = Reason(mpg123_plain_strerror(result));
    return false;
  }
  mpg123_param(mp3, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Float samples at whatever rate the frames have; the resampler does the rest.
  mpg123_format_none(mp3);
  // The format list is cleared first, then every rate the library knows is allowed in mono and
  // stereo float, so the library never converts to another encoding and the rate stays the
  // stream's own.
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(mp3, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  int encoding = 0;
  // The callbacks must be in place before the handle is opened. getformat has to find and parse
  // the first frame, so a file with no MPEG frame fails here.
  if (mpg123_replace_reader_handle(mp3, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
      mpg123_open_handle(mp3, reader) != MPG123_OK ||
      mpg123_getformat(mp3, &rate, &channels, &encoding) != MPG123_OK) {
    const int code = mpg123_errcode(mp3);
    // The reader's error is what the search for a first frame ends in.
    *why = !reader->Error().empty()    ? reader->Error()
           : code == MPG123_ERR_READER ? "no MP3 frame"
                                       : Reason(mpg123_plain_strerror(code));
    return false;
  }
  format_pending = false;
  return true;
}

uint64_t Mp3Decoder::Frames() {
  // A failed scan or an unknown length gives 0 rather than a negative count.
  if (!mp3 || mpg123_scan(mp3) != MPG123_OK) return 0;
  const off_t samples = mpg123_length(mp3);
  return samples > 0 ? (uint64_t)samples : 0;
}

size_t Mp3Decoder::Decode(float* out, size_t samples, std::string* error) {
  // The channel check also keeps the division by channels below from dividing by zero.
  if (!mp3 || channels <= 0) return 0;
  // A format reported by the previous call takes effect only now, because that call's frames were
  // still in the old format.
  if (format_pending) {
    rate = next_rate;
    channels = next_channels;
    format_pending = false;
  }
  for (;;) {
    size_t bytes = 0;
    const int result =
        mpg123_read(mp3, reinterpret_cast<unsigned char*>(out), samples * sizeof(float), &bytes);
    if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) {
      *error = Reason(mpg123_plain_strerror(mpg123_errcode(mp3)));
      return 0;
    }
    // The byte count is split by the old channel count, for example 8192 bytes of stereo float are
    // 8192 / 8 = 1024 frames.
    const size_t frames = bytes / (sizeof(float) * channels);
    if (result == MPG123_NEW_FORMAT) {
      int encoding = 0;
      if (mpg123_getformat(mp3, &next_rate, &next_channels, &encoding) != MPG123_OK ||
          next_rate <= 0 || next_channels <= 0) {
        *error = Reason(mpg123_strerror(mp3));
        return 0;
      }
      format_pending = true;
      // Frames that came with the news belong to the old format, so they are returned first and
      // the switch waits until the next call.
      if (frames > 0) return frames;
      // With nothing decoded in the old format, the new one applies at once and the read is tried
      // again.
      rate = next_rate;
      channels = next_channels;
      format_pending = false;
      continue;
    }
    if (frames > 0) return frames;
    // DONE with no bytes is the plain end, which leaves *error empty.
    if (result == MPG123_DONE) return 0;
  }
}

// libmpg123 gives the offset reached, which need not read 0 at a joined file's start.
bool Mp3Decoder::Rewind() { return mp3 && mpg123_seek(mp3, 0, SEEK_SET) >= 0; }

}  // namespace FMOD
