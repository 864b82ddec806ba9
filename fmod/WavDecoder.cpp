/*
 * Reads WAV files through libsndfile's virtual I/O, with every size, seek, read and tell answered
 * by the BlockReader and every write refused as 0 bytes. Open checks the RIFF or RF64 and WAVE
 * header itself, rewinds, and only then lets libsndfile parse the file, refusing MPEG-coded data.
 * Decode returns whole frames of interleaved floats, and Rewind seeks libsndfile back to frame 0.
 */
#include "fmod/WavDecoder.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>

#include "fmod/BlockReader.h"

namespace FMOD {

namespace {
// libsndfile's reads and seeks, answered from the file's blocks.
sf_count_t WavSize(void* reader) { return static_cast<BlockReader*>(reader)->Size(); }
sf_count_t WavSeek(sf_count_t offset, int whence, void* reader) {
  return static_cast<BlockReader*>(reader)->Seek(offset, whence);
}
sf_count_t WavRead(void* out, sf_count_t bytes, void* reader) {
  return bytes > 0 ? static_cast<BlockReader*>(reader)->Read(out, (size_t)bytes) : 0;
}
sf_count_t WavWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t WavTell(void* reader) { return static_cast<BlockReader*>(reader)->Tell(); }
SF_VIRTUAL_IO wav_io = {WavSize, WavSeek, WavRead, WavWrite, WavTell};
}  // namespace

WavDecoder::WavDecoder() : wav(nullptr), reader(nullptr) {}

WavDecoder::~WavDecoder() {
  if (wav) sf_close(wav);
}

bool WavDecoder::Open(BlockReader* from, std::string* why) {
  reader = from;
  char magic[12];
  // The 12 bytes hold the tag in bytes 0 to 3 and "WAVE" in bytes 8 to 11. Seeking back to 0 lets
  // libsndfile parse the header from the start.
  if (reader->Read(magic, sizeof magic) != (long)sizeof magic ||
      (std::memcmp(magic, "RIFF", 4) != 0 && std::memcmp(magic, "RF64", 4) != 0) ||
      std::memcmp(magic + 8, "WAVE", 4) != 0 || reader->Seek(0, SEEK_SET) != 0) {
    *why = "not a WAV file";
    return false;
  }
  SF_INFO info = {};
  wav = sf_open_virtual(&wav_io, SFM_READ, &info, reader);
  if (!wav) {
    *why = Reason(sf_strerror(nullptr));
    return false;
  }
  // The subtype bits name the codec, separate from the container.
  const int codec = info.format & SF_FORMAT_SUBMASK;
  if (codec == SF_FORMAT_MPEG_LAYER_I || codec == SF_FORMAT_MPEG_LAYER_II ||
      codec == SF_FORMAT_MPEG_LAYER_III) {
    *why = "MPEG audio inside a WAV file";
    return false;
  }
  rate = info.samplerate;
  channels = info.channels;
  return true;
}

uint64_t WavDecoder::Frames() {
  if (!wav) return 0;
  SF_INFO info = {};
  sf_command(wav, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
  return info.frames > 0 ? (uint64_t)info.frames : 0;
}

size_t WavDecoder::Decode(float* out, size_t samples, std::string* error) {
  if (!wav || channels <= 0) return 0;
  // Only whole frames are asked for: 16384 samples at 6 channels give 2730 frames.
  const sf_count_t got = sf_readf_float(wav, out, (sf_count_t)(samples / channels));
  if (got > 0) return (size_t)got;
  // Zero frames with no error from libsndfile or the reader is the plain end and leaves *error
  // empty.
  if (sf_error(wav) != SF_ERR_NO_ERROR || !reader->Error().empty())
    *error = Reason(sf_strerror(wav));
  return 0;
}

// libsndfile gives the offset reached, which need not read 0 at a joined file's start.
bool WavDecoder::Rewind() { return wav && sf_seek(wav, 0, SEEK_SET) >= 0; }

}  // namespace FMOD
