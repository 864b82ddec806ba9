#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fmod/AudioTestKit.h"
#include "fmod/BlockReader.h"
#include "fmod/Mp3Decoder.h"
#include "fmod/WavDecoder.h"
#include "support/TestGL.h"

using namespace AudioTestKit;

namespace {

// The reader's error is the last read's: a failing fstat is no failed read, and a read that
// works again clears it.
TEST(BlockReader, ItsErrorIsTheLastReadsOwn) {
  TempDir dir;
  dir.Write("bytes", "0123456789");
  const int fd = open((dir.Path() + "/bytes").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  FMOD::BlockReader reader(fd);
  char out[4];
  const int saved = dup(fd);
  close(fd);
  EXPECT_EQ(reader.Size(), -1);
  EXPECT_EQ(reader.Error(), "");
  EXPECT_EQ(reader.Read(out, 4), -1);
  EXPECT_EQ(reader.Error(), "Bad file descriptor");
  ASSERT_EQ(dup2(saved, fd), fd);
  close(saved);
  EXPECT_EQ(reader.Read(out, 4), 4);
  EXPECT_EQ(std::string(out, 4), "0123");
  EXPECT_EQ(reader.Error(), "");
  EXPECT_EQ(reader.Size(), 10);
  close(fd);
}

// Each decoder alone on its format: the file's own rate, width and frames, block after block,
// and what it refuses.
TEST(Decoder, EachDecodesItsFormatAtItsOwnRate) {
  const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16, mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  const struct {
    const char* what;
    std::function<std::unique_ptr<FMOD::Decoder>()> make;
    std::string bytes;
    // Per format met in order: rate, channels, and about how many frames (an MP3 joined behind
    // another keeps its encoder's delay and padding).
    std::vector<std::array<long, 3>> parts;
    const char* refused;
  } cases[] = {
      {"WAV at 22.05 kHz",
       [] { return std::make_unique<FMOD::WavDecoder>(); },
       ToneFile(wav, 1.0, 22050, {440}),
       {{22050, 1, 22050}},
       ""},
      // The second part's format applies from the block after the news of it.
      {"joined MP3s",
       [] { return std::make_unique<FMOD::Mp3Decoder>(); },
       ToneFile(mp3, 1.0, 44100, {440, 440}) + ToneFile(mp3, 1.0, 22050, {880}),
       {{44100, 2, 44100}, {22050, 1, 24192}},
       ""},
      {"a MIDI file as WAV",
       [] { return std::make_unique<FMOD::WavDecoder>(); },
       MidiFile(),
       {},
       "not a WAV file"},
      {"a WAV file as MP3",
       [] { return std::make_unique<FMOD::Mp3Decoder>(); },
       ToneWav(0.1, 440.0, 0.5),
       {},
       "no MP3 frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("sound", c.bytes);
    const int fd = open((dir.Path() + "/sound").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    FMOD::BlockReader reader(fd);
    std::unique_ptr<FMOD::Decoder> decoder = c.make();
    std::string why, error;
    ASSERT_EQ(decoder->Open(&reader, &why), c.parts.size() > 0) << why;
    EXPECT_EQ(why, c.refused);
    std::vector<std::array<long, 3>> parts;
    std::vector<float> block(4096);
    for (size_t got; (got = decoder->Decode(block.data(), block.size(), &error)) > 0;) {
      if (parts.empty() || parts.back()[0] != decoder->Rate() ||
          parts.back()[1] != decoder->Channels())
        parts.push_back({decoder->Rate(), decoder->Channels(), 0});
      parts.back()[2] += (long)got;
    }
    EXPECT_EQ(error, "");
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i][0], c.parts[i][0]) << "part " << i;
      EXPECT_EQ(parts[i][1], c.parts[i][1]) << "part " << i;
      EXPECT_NEAR(parts[i][2], c.parts[i][2], 100) << "part " << i;
    }
    close(fd);
  }
}

}  // namespace
