#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FMOD {

class BlockReader;

// One format's decoder: the frames of a file read through a BlockReader, at the file's own rate
// and width, a block at a time. It writes nothing of its own; what it refuses comes back as its
// reason.
class Decoder {
public:
  virtual ~Decoder() {}
  // False, with *why, when the decoder refuses what `reader` holds (read from its start).
  virtual bool Open(BlockReader* reader, std::string* why) = 0;
  // The whole file's length in its own frames, as the decoder counts it.
  virtual uint64_t Frames() = 0;
  // Decodes whole frames into `out`, at most `samples` values; returns the frames, in the format
  // that Rate() and Channels() give once it returns. 0 at the end, or on an error, which *error
  // then says.
  virtual size_t Decode(float* out, size_t samples, std::string* error) = 0;
  // Back to the first frame; false if the decoder cannot go there.
  virtual bool Rewind() = 0;

  long Rate() const { return rate; }
  int Channels() const { return channels; }

protected:
  // A library's message without its closing full stop.
  static std::string Reason(const char* said);

  long rate = 0;
  int channels = 0;
};

}  // namespace FMOD
