#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestGL.h"
#include "support/Wait.h"

// A private X server for one test, so that focus and key events reach only our window. It is
// given WAIT_DEADLINE_MS to accept connections.
class PrivateDisplay {
public:
  PrivateDisplay();
  ~PrivateDisplay();
  // Whether the server runs; if not, why.
  ::testing::AssertionResult Ok() const;
  const std::string& Name() const { return name; }
  // A window's pixels as RGB, top row first, read in one request on the display's one
  // connection for the test; empty when the window cannot be read.
  std::vector<unsigned char> Grab(unsigned long window, int w, int h);

private:
  int pid = -1;
  std::string name;
  std::string fault;
  void* connection = nullptr;  // the Display of Grab, opened on its first call
};

// Runs one of the game programs as a child process.
class ProgramRunner {
public:
  // What the program gets as its standard streams.
  enum Streams {
    STREAMS_FILES,        // stdin as inherited; stdout and stderr to files read by Stdout/Stderr
    STREAMS_NO_STDERR,    // stderr closed
    STREAMS_CLOSED,       // 0, 1 and 2 closed
    STREAMS_BROKEN_PIPE,  // stderr a pipe whose reader has gone
  };

  ~ProgramRunner();
  // Starts `program` in `workdir` with extra environment entries ("NAME=value"), with SIGINT,
  // SIGTERM and SIGPIPE at their default actions; a program it started before and that still
  // runs is killed first.
  bool Start(const std::string& program, const std::string& workdir,
             const std::vector<std::string>& env);
  // Waits up to `deadline_ms` for the program to end; its exit status, or -1 after a signal.
  // A program still running at the deadline fails the test, saying so, and gives -1.
  int Wait(int deadline_ms = WAIT_DEADLINE_MS);
  bool Running();
  // Sends `sig` to the program.
  void Signal(int sig);
  // The signal that ended the program, 0 if none did.
  int EndingSignal() const { return ending_signal; }
  std::string Stderr() const;
  std::string Stdout() const;
  // The file behind Stderr, which keeps its room whatever the program wrote.
  const std::string& StderrFile() const { return err_path; }
  // The room made in each output file before the program starts.
  static const int ROOM = 64 << 10;

  Streams streams = STREAMS_FILES;

private:
  // Collects the program's end if it has come; whether it has.
  bool Reap();

  int pid = -1;
  int ending_signal = 0;
  int exit_status = -1;
  std::unique_ptr<TempDir> files;
  std::string out_path, err_path;
  // The files as the program got them: it writes over the room made in them, and their offset,
  // shared with the program, tells how far.
  int out_fd = -1, err_fd = -1;
};

// Runs a command line through the shell with DISPLAY set; returns its standard output. A
// command still running after WAIT_DEADLINE_MS is ended and fails the test.
std::string RunCapture(const std::string& display, const std::string& cmd, int* status = nullptr);

struct WindowInfo {
  unsigned long id = 0;
  int x = 0, y = 0, w = 0, h = 0;
};
// Finds the window titled `title`, waiting up to `deadline_ms`.
::testing::AssertionResult FindWindow(const std::string& display, const std::string& title,
                                      int deadline_ms, WindowInfo* info);
