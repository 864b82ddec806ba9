#pragma once

#include "fmod/Decoder.h"

struct sf_private_tag;

namespace FMOD {

// RIFF WAVE files through libsndfile, which reads many more formats, some through decoders that
// print: only a RIFF (or RF64) WAVE file that holds no MPEG audio is let in.
class WavDecoder : public Decoder {
public:
  WavDecoder();
  ~WavDecoder() override;
  WavDecoder(const WavDecoder&) = delete;
  WavDecoder& operator=(const WavDecoder&) = delete;

  bool Open(BlockReader* reader, std::string* why) override;
  // As much of the data as the file holds.
  uint64_t Frames() override;
  size_t Decode(float* out, size_t samples, std::string* error) override;
  bool Rewind() override;

private:
  sf_private_tag* wav;
  BlockReader* reader;
};

}  // namespace FMOD
