#pragma once

#include "fmod/Decoder.h"

struct mpg123_handle_struct;

namespace FMOD {

// MPEG audio through libmpg123, as float frames at whatever rate and width the frames have.
// Joined or damaged files change format between frames: the frames that come with the news of a
// new format are the last of the old one, and the new one applies from the next block on.
class Mp3Decoder : public Decoder {
public:
  Mp3Decoder();
  ~Mp3Decoder() override;
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  bool Open(BlockReader* reader, std::string* why) override;
  // Every MP3 frame is looked at, none decoded.
  uint64_t Frames() override;
  size_t Decode(float* out, size_t samples, std::string* error) override;
  bool Rewind() override;

private:
  mpg123_handle_struct* mp3;
  // A format announced with the last block of the old one.
  long next_rate;
  int next_channels;
  bool format_pending;
};

}  // namespace FMOD
