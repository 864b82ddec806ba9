/*
 * Helpers for the sound tests. Environment variables choose SDL's audio driver, and the disk
 * driver's raw float stereo file is read back as 16-bit samples for Peak, Rms, Pitch and
 * FirstAbove to measure. The generators build WAV headers, tones, a MIDI file and altered copies
 * of built sounds as byte strings, which the tests then write to files. Decode runs the sound
 * layer's SoundFile and converts with ReadMix's rule, so decoded files and output mixes compare
 * sample for sample. The waiting helpers poll through WaitUntil, either on SDL_mixer or on the
 * growth of the disk file.
 */
#include "fmod/AudioTestKit.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "fmod/SoundFile.h"
#include "support/TestGL.h"
#include "support/Wait.h"

namespace AudioTestKit {

void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

void UseDiskOutput(const std::string& path) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

std::vector<int16_t> ReadMix(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Integer division drops a trailing partial float, and an unreadable file gives an empty vector.
  std::vector<int16_t> samples(bytes.size() / sizeof(float));
  for (size_t i = 0; i < samples.size(); ++i) {
    float x;
    std::memcpy(&x, &bytes[i * sizeof(float)], sizeof x);
    // The value is clamped to [-1, 1], scaled and truncated toward zero: 0.5 gives 16383 and -1.0
    // gives -32767, never -32768.
    samples[i] = (int16_t)(std::max(-1.0f, std::min(1.0f, x)) * 32767.0f);
  }
  return samples;
}

// Appends v little-endian, low byte first: Put(out, 0x1234, 2) appends 0x34, then 0x12.
static void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back((char)(v >> (8 * i)));
}

std::string WavHeader(int format, int channels, int rate, int bits, uint32_t data_bytes) {
  std::string out = "RIFF";
  // The RIFF size counts everything after its own field: 36 header bytes from "WAVE" through the
  // data size, plus the data.
  Put(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, format, 2);
  Put(out, channels, 2);
  Put(out, rate, 4);
  // Byte rate, then block align: mono 16-bit at 44100 Hz gives 88200 and 2.
  Put(out, rate * channels * bits / 8, 4);
  Put(out, channels * bits / 8, 2);
  Put(out, bits, 2);
  out += "data";
  Put(out, data_bytes, 4);
  return out;
}

std::string MidiFile() {
  return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xff\x2f\0", 26);
}

std::string BuiltSound(const char* name) {
  std::ifstream in(std::string(KELVARA_DATA_DIR) + "/Sounds/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Joined(const char* name, int copies) {
  std::string one = BuiltSound(name), all;
  for (int i = 0; i < copies; ++i) all += one;
  return all;
}

std::string DamagedMp3() {
  std::string bytes = BuiltSound("ambient1.mp3");
  // Each changed byte is a hash of its index, so the damage is the same on every run.
  for (size_t i = 1000; i < bytes.size(); i += 50) bytes[i] = (char)(i * 2654435761u >> 24);
  return bytes;
}

std::string ToneWav(double seconds, double freq, double amplitude) {
  // Truncates: 0.1 s gives 4410 frames and 8820 data bytes.
  int n = (int)(seconds * 44100);
  std::string out = WavHeader(1, 1, 44100, 16, n * 2);
  for (int i = 0; i < n; ++i) {
    double v = amplitude * 32767.0 * std::sin(2.0 * M_PI * freq * i / 44100.0);
    // The cast through int16_t keeps the two's-complement bits of negative samples for Put.
    Put(out, (uint16_t)(int16_t)std::lround(v), 2);
  }
  return out;
}

std::string ToneFile(int format, double seconds, int rate, const std::vector<double>& freqs) {
  TempDir dir;
  const std::string path = dir.Path() + "/tone";
  SF_INFO info = {};
  info.samplerate = rate;
  info.channels = (int)freqs.size();
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // An empty string when libsndfile refuses the format or the path.
  if (!file) return std::string();
  const size_t frames = (size_t)(seconds * rate);
  std::vector<float> samples(frames * freqs.size());
  // Interleaved: sample i belongs to channel i % channels at frame i / channels, so each channel
  // carries its own frequency.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * (float)std::sin(2.0 * M_PI * freqs[i % freqs.size()] *
                                        (double)(i / freqs.size()) / rate);
  sf_writef_float(file, samples.data(), (sf_count_t)frames);
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Decode(const std::string& path, std::vector<int16_t>* samples, size_t looped) {
  samples->clear();
  std::vector<float> mix(2 * looped);
  std::string why;
  FMOD::SoundFile file;
  // With looped at 0 the file is loaded whole; otherwise exactly `looped` stereo frames are read
  // with looping on, and a short read fails.
  if (looped ? !file.Open(path.c_str(), &why) || file.Read(mix.data(), looped, true) != looped
             : !FMOD::SoundFile::Load(path.c_str(), &mix, &why))
    return false;
  samples->resize(mix.size());
  // The same conversion as ReadMix's.
  for (size_t i = 0; i < mix.size(); ++i)
    (*samples)[i] = (int16_t)(std::max(-1.0f, std::min(1.0f, mix[i])) * 32767.0f);
  return true;
}

double Pitch(const std::vector<int16_t>& samples, int side, double seconds) {
  // Frame f of a side is at 2f + side; the window is 4410 frames, 0.1 s, and only samples of the
  // same side are compared.
  const size_t from = 2 * (size_t)(seconds * 44100) + side, to = from + 2 * 4410;
  int crossings = 0;
  for (size_t i = from + 2; i < std::min(to, samples.size()); i += 2)
    crossings += (samples[i - 2] < 0) != (samples[i] < 0);
  // Two crossings per period over 0.1 s: 88 crossings give 440 Hz.
  return crossings / 2.0 / 0.1;
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i)
    peak = std::max(peak, std::abs((int)samples[i]));
  return peak;
}

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
  to = std::min(to, samples.size());
  // An empty or reversed range gives 0 rather than a division by zero.
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += (double)samples[i] * samples[i];
  return std::sqrt(sum / (to - from));
}

size_t FirstAbove(const std::vector<int16_t>& samples, int above) {
  for (size_t i = 0; i < samples.size(); ++i)
    if (std::abs((int)samples[i]) > above) return i;
  return samples.size();
}

int ChannelsPlaying() {
  // SDL_mixer must not be asked once its output is closed.
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) return 0;
  return Mix_Playing(-1);
}

bool Ends(int channel) {
  return WaitUntil([channel] { return !Mix_Playing(channel); });
}

bool Sounded(const std::string& path, double seconds) {
  return WaitUntil([&] {
    const std::vector<int16_t> mix = ReadMix(path);
    const size_t first = FirstAbove(mix, 0);
    // Needs a nonzero sample and, from it on, seconds × 44100 stereo frames: 0.3 s needs 26460
    // samples.
    return first < mix.size() && mix.size() - first >= 2 * (size_t)(seconds * 44100);
  });
}

bool Mixes(const std::string& path, double seconds) {
  const auto size = [&] {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    // A file not yet made counts as 0 bytes, so waiting can start before the driver creates it.
    return error ? 0 : bytes;
  };
  // Measured from the current size: 0.4 s is 17640 frames × 2 channels × 4 bytes, 141120 bytes
  // more.
  const auto until = size() + (uintmax_t)(seconds * 44100) * 2 * sizeof(float);
  return WaitUntil([&] { return size() >= until; });
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

StderrCapture::StderrCapture() : open(true) { ::testing::internal::CaptureStderr(); }

StderrCapture::~StderrCapture() { Take(); }

std::string StderrCapture::Take() {
  // Take clears `open`, so the destructor after an explicit Take does not ask gtest for a capture
  // a second time.
  if (!open) return std::string();
  open = false;
  return ::testing::internal::GetCapturedStderr();
}

}  // namespace AudioTestKit
