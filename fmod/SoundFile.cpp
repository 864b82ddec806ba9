/*
 * Opens a .wav or .mp3 file chosen by its name's ending, hands a duplicate descriptor to a
 * BlockReader and the matching decoder, and turns decoded blocks into the mix's stereo float
 * frames through the Resampler. Read fills `block` through Decode and feeds the resampler from
 * block_used. At the file's end, a looping read either rewinds the decoder or, when the whole
 * first pass stayed within KEPT_FRAMES, closes the file and replays that pass from `kept`. Error
 * text is worded by Why from the reader's state. Load decodes a whole file through a temporary
 * SoundFile.
 */
#include "fmod/SoundFile.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmod/Mp3Decoder.h"
#include "fmod/WavDecoder.h"
#include "io/DataFile.h"

namespace FMOD {

namespace {
// Input frames decoded at a time (fewer for files of many channels).
const size_t BLOCK_SAMPLES = 16384;

enum FileType { TYPE_OTHER, TYPE_WAV, TYPE_MP3 };

// Only the text after the last dot counts, compared without regard to case, so "a.WAV" is WAV and
// a name with no dot is refused.
FileType TypeOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot && strcasecmp(dot, ".wav") == 0) return TYPE_WAV;
  if (dot && strcasecmp(dot, ".mp3") == 0) return TYPE_MP3;
  return TYPE_OTHER;
}

// The size part works out to 64 MiB from MAX_FRAMES times 8 bytes a frame.
std::string TooLong() {
  return "longer than " + std::to_string(SoundFile::MAX_FRAMES / Resampler::RATE) +
         " s: more than " + std::to_string(SoundFile::MAX_FRAMES * 2 * sizeof(float) >> 20) +
         " MiB decoded";
}

// The count is rounded up. With Resampler::RATE at 44100, 1001 frames at 48000 Hz give (44144100 +
// 47999) / 48000 = 920.
uint64_t MixFrames(uint64_t frames, long rate) {
  if (rate <= 0) return 0;
  // Frames past what any file holds count as too many, without overflowing.
  if (frames > UINT64_MAX / Resampler::RATE) return UINT64_MAX;
  return (frames * Resampler::RATE + rate - 1) / rate;
}
}  // namespace

SoundFile::SoundFile()
    : fd(-1),
      opened_size(0),
      rate(Resampler::RATE),
      channels(2),
      block_frames(0),
      block_used(0),
      ended(true),
      yielded(false),
      keeping(false),
      from_kept(false),
      kept_at(0) {}

SoundFile::~SoundFile() { Close(); }

// The decoder goes first because it reads through the reader, and the reader goes before the
// descriptor it uses.
void SoundFile::Close() {
  decoder.reset();
  reader.reset();
  if (fd >= 0) close(fd);
  fd = -1;
  ended = true;
}

bool SoundFile::Open(const char* name, std::string* why) {
  Close();
  error.clear();
  // This keeps a newly opened file from replaying the previous file's kept pass.
  DropKept();
  from_kept = false;
  const FileType type = TypeOf(name);
  if (type == TYPE_OTHER) {
    *why = "neither a .wav nor an .mp3 file";
    return false;
  }
  // A named pipe would block a plain open. The descriptor alone is kept: a stream's reader may
  // close it while the program exits, when the standard streams are being torn down.
  std::FILE* file = OpenDataFile(name, why);
  if (!file) return false;
  // The duplicate is close-on-exec and survives the fclose, which closes only the original
  // descriptor.
  fd = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
  std::fclose(file);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  reader = std::make_unique<BlockReader>(fd);
  // The size at opening lets Why tell later that the file was cut.
  opened_size = reader->Size();
  if (type == TYPE_WAV)
    decoder = std::make_unique<WavDecoder>();
  else
    decoder = std::make_unique<Mp3Decoder>();
  if (!decoder->Open(reader.get(), why)) {
    Close();
    return false;
  }
  rate = decoder->Rate();
  channels = decoder->Channels();
  if (rate <= 0 || channels <= 0) {
    *why = "no sample rate or no channels";
    Close();
    return false;
  }
  // The block holds whole frames near BLOCK_SAMPLES: 8192 frames for stereo, 2730 × 6 = 16380
  // samples for six channels, and one frame when channels exceed 16384.
  block.assign(std::max<size_t>(1, BLOCK_SAMPLES / channels) * channels, 0.0f);
  block_frames = block_used = 0;
  ended = false;
  yielded = false;
  keeping = true;
  resampler.Reset(rate, channels);
  return true;
}

uint64_t SoundFile::Frames() { return decoder ? MixFrames(decoder->Frames(), rate) : 0; }

bool SoundFile::Decode() {
  block_frames = block_used = 0;
  if (!decoder) return false;
  std::string complaint;
  block_frames = decoder->Decode(block.data(), block.size(), &complaint);
  if (block_frames == 0) {
    if (!complaint.empty()) error = Why(complaint);
    return false;
  }
  // Rate and Channels are read after the decode, so they describe this block even across an MP3
  // format change.
  if (decoder->Rate() != rate || decoder->Channels() != channels) {
    rate = decoder->Rate();
    channels = decoder->Channels();
    resampler.SetFormat(rate, channels);
  }
  for (size_t i = 0; i < block_frames * channels; ++i)
    if (!std::isfinite(block[i])) block[i] = 0.0f;
  yielded = true;
  return true;
}

std::string SoundFile::Why(const std::string& decoder) {
  if (!reader) return decoder;
  // Example: a file opened at 1000000 bytes that now measures 400000 bytes is reported as "the
  // file was cut to 400000 bytes".
  if (!reader->Error().empty()) return reader->Error();
  const int64_t now = reader->Size();
  return now >= 0 && now < opened_size ? "the file was cut to " + std::to_string(now) + " bytes"
                                       : decoder;
}

bool SoundFile::Rewind() {
  yielded = false;
  return decoder && decoder->Rewind();
}

bool SoundFile::KeepTail() {
  // At most a second's frames, from a file of 1 frame a second.
  float tail[2 * 256];
  for (;;) {
    size_t used = 0;
    // Input that is null with zero frames drains what the resampler still holds, 256 frames at a
    // time.
    const size_t made = resampler.Convert(nullptr, 0, &used, tail, 256);
    if (made == 0) return !kept.empty();
    kept.insert(kept.end(), tail, tail + 2 * made);
  }
}

void SoundFile::DropKept() {
  keeping = false;
  kept.clear();
  kept.shrink_to_fit();
}

// The kept pass must be non-empty, which KeepTail's true result ensures before from_kept is set.
// Example: with 1000 frames kept, kept_at at 900 and 250 frames asked, it copies 100, wraps to 0,
// then copies 150 and leaves kept_at at 150.
size_t SoundFile::ReadKept(float* out, size_t frames) {
  const size_t length = kept.size() / 2;
  size_t written = 0;
  while (written < frames) {
    const size_t n = std::min(frames - written, length - kept_at);
    std::copy(kept.begin() + 2 * kept_at, kept.begin() + 2 * (kept_at + n), out + 2 * written);
    written += n;
    kept_at = (kept_at + n) % length;
  }
  return written;
}

size_t SoundFile::Read(float* out, size_t frames, bool loop) {
  if (from_kept) return ReadKept(out, frames);
  // A read that does not loop has no use for a recorded pass.
  if (!loop && keeping) DropKept();
  size_t written = 0;
  while (written < frames) {
    if (block_used == block_frames && !ended && !Decode()) {
      // A loop goes round again unless a whole pass gave nothing; a short one goes round in
      // memory, from the frames that the resampler still held.
      const size_t given = kept.size() / 2;
      if (loop && yielded && error.empty() && keeping && KeepTail()) {
        Close();
        from_kept = true;
        kept_at = given % (kept.size() / 2);
        return written + ReadKept(out + 2 * written, frames - written);
      }
      DropKept();
      // What a file cut or damaged while it plays still holds goes round too.
      if (loop && yielded && Rewind()) {
        error.clear();
        continue;
      }
      ended = true;
      if (loop && error.empty()) error = Why("no audio frames left");
    }
    size_t used = 0;
    // After the end, null input only drains the resampler's remaining frames.
    const float* in = ended ? nullptr : block.data() + block_used * channels;
    const size_t made = resampler.Convert(in, block_frames - block_used, &used, out + 2 * written,
                                          frames - written);
    // Once the pass grows past KEPT_FRAMES, recording stops for the rest of this open.
    if (keeping && kept.size() / 2 + made > KEPT_FRAMES) DropKept();
    if (keeping) kept.insert(kept.end(), out + 2 * written, out + 2 * (written + made));
    written += made;
    block_used += used;
    if (ended && made == 0) break;
  }
  return written;
}

bool SoundFile::Load(const char* name, std::vector<float>* samples, std::string* why) {
  samples->clear();
  SoundFile sound;
  if (!sound.Open(name, why)) return false;
  const uint64_t expected = sound.Frames();
  if (expected > MAX_FRAMES) {
    *why = TooLong();
    return false;
  }
  // Reserving one extra frame allows for the rounding in MixFrames, but the decoded count alone
  // decides the cap.
  samples->reserve(2 * (expected + 1));
  std::vector<float> part(2 * 4096);
  for (;;) {
    const size_t got = sound.Read(part.data(), part.size() / 2, false);
    if (got == 0) break;
    // Counted as decoded, whatever the file said it holds.
    if (samples->size() / 2 + got > MAX_FRAMES) {
      samples->clear();
      samples->shrink_to_fit();
      *why = TooLong();
      return false;
    }
    samples->insert(samples->end(), part.begin(), part.begin() + 2 * got);
  }
  if (samples->empty()) {
    *why = sound.Error().empty() ? "no audio frames" : sound.Error();
    return false;
  }
  return true;
}

}  // namespace FMOD
