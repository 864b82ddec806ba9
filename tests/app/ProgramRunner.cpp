/*
 * Starts Xvfb and the game as child processes for the tests and reads back what they produce.
 * PrivateDisplay forks Xvfb, reads the display number Xvfb writes on a pipe, and kills the server
 * if it fails to start or when the object goes; Grab reads a window's pixels over one lazily
 * opened connection and converts them to RGB through the visual's colour masks.
 * ProgramRunner::Start gives the program prepared output files, or closed or broken streams, as
 * `streams` chooses; Wait and Running both collect its end through Reap. RunCapture and FindWindow
 * drive xdotool through the shell under a timeout.
 */
#include "app/ProgramRunner.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// What a program wrote to a file it got as `fd`: the bytes up to the shared offset.
std::string Written(int fd) {
  // Before any Start there is no file, so the text is empty.
  if (fd < 0) return "";
  // The program writes through a duplicate of this descriptor, so the two share one offset; its
  // position is how far the program wrote. For example, a program that writes 40 bytes leaves the
  // offset at 40, although the file still holds ROOM bytes.
  const off_t end = lseek(fd, 0, SEEK_CUR);
  std::string text(end > 0 ? static_cast<size_t>(end) : 0, '\0');
  // pread reads from 0 without moving the shared offset, so a program still running keeps writing
  // where it left off.
  const ssize_t n = text.empty() ? 0 : pread(fd, &text[0], text.size(), 0);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// Returning 0 lets the test go on instead of Xlib's default handler ending the process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// How far a colour mask is shifted up.
int MaskShift(unsigned long mask) {
  // Counts the mask's trailing zero bits: 0xff0000 gives 16, and a zero mask gives 0.
  int shift = 0;
  for (; mask && !(mask & 1); mask >>= 1) ++shift;
  return shift;
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe(fds) != 0) {
    fault = "no pipe for Xvfb's display number";
    return;
  }
  pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Xvfb inherits the write end, which has no close-on-exec flag, and gets its number as the
    // -displayfd argument.
    std::string fd = std::to_string(fds[1]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    // -noreset: the server does not reset when its last client goes, which would drop a client
    // that connects meanwhile (a program started right after another one ended).
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // If the exec fails, the parent sees the pipe end with no display number.
    _exit(127);
  }
  // The parent's copy of the write end must go, or read would never see end of file when Xvfb
  // ends.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    fault = "Xvfb could not be started";
    return;
  }
  // Xvfb writes its display number once it accepts connections.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::string num;
  bool ended = false;
  // WaitUntil polls until this returns true; digits gather in num across polls, and a newline
  // means the number is complete.
  const bool said = WaitUntil([&] {
    char c;
    ssize_t n;
    while ((n = read(fds[0], &c, 1)) == 1)
      if (c == '\n')
        return true;
      else
        num += c;
    ended = n == 0;
    return ended;
  });
  close(fds[0]);
  // An end of file before any newline counts as failure even though the lambda returned true.
  if (said && !ended && !num.empty()) {
    name = ":" + num;
    return;
  }
  fault = ended ? "Xvfb ended without giving a display number"
                : "Xvfb gave no display number within " + std::to_string(WAIT_DEADLINE_MS) + " ms";
  // The server is killed and reaped, so a failed start leaves no process behind.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

PrivateDisplay::~PrivateDisplay() {
  if (connection) XCloseDisplay(static_cast<Display*>(connection));
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

::testing::AssertionResult PrivateDisplay::Ok() const {
  if (pid > 0 && !name.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
}

std::vector<unsigned char> PrivateDisplay::Grab(unsigned long window, int w, int h) {
  std::vector<unsigned char> rgb;
  // The connection is opened once and reused for every grab; the destructor closes it.
  if (!connection && Ok()) connection = XOpenDisplay(name.c_str());
  Display* d = static_cast<Display*>(connection);
  if (!d || w <= 0 || h <= 0) return rgb;
  // A window that has gone gives an error, not the end of the test.
  XErrorHandler old = XSetErrorHandler(IgnoreXError);
  XImage* img = XGetImage(d, static_cast<Window>(window), 0, 0, static_cast<unsigned>(w),
                          static_cast<unsigned>(h), AllPlanes, ZPixmap);
  // Xlib reports errors asynchronously, so the sync makes an error from XGetImage arrive while
  // IgnoreXError is still installed.
  XSync(d, False);
  XSetErrorHandler(old);
  if (!img) return rgb;
  rgb.resize(static_cast<size_t>(w) * h * 3);
  const int rs = MaskShift(img->red_mask), gs = MaskShift(img->green_mask),
            bs = MaskShift(img->blue_mask);
  unsigned char* out = rgb.data();
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(img->data) +
                               static_cast<size_t>(y) * img->bytes_per_line;
    for (int x = 0; x < w; ++x, out += 3) {
      unsigned long p;
      // 32-bit pixels are assembled straight from the bytes in the image's byte order; other
      // depths go through XGetPixel.
      if (img->bits_per_pixel == 32) {
        const unsigned char* q = row + 4 * x;
        p = img->byte_order == LSBFirst
                ? q[0] | q[1] << 8 | q[2] << 16 | static_cast<unsigned long>(q[3]) << 24
                : q[3] | q[2] << 8 | q[1] << 16 | static_cast<unsigned long>(q[0]) << 24;
      } else {
        p = XGetPixel(img, x, y);
      }
      // With masks 0xff0000, 0xff00 and 0xff, the pixel 0x336699 gives the bytes 0x33, 0x66 and
      // 0x99.
      out[0] = static_cast<unsigned char>((p & img->red_mask) >> rs);
      out[1] = static_cast<unsigned char>((p & img->green_mask) >> gs);
      out[2] = static_cast<unsigned char>((p & img->blue_mask) >> bs);
    }
  }
  XDestroyImage(img);
  return rgb;
}

ProgramRunner::~ProgramRunner() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  for (int fd : {out_fd, err_fd})
    if (fd >= 0) close(fd);
}

bool ProgramRunner::Start(const std::string& program, const std::string& workdir,
                          const std::vector<std::string>& env) {
  // The files the program writes its output to, made before it starts, with room enough for
  // what it says (a full disk would lose its words without a trace). They are opened here,
  // not truncated, and given to the program, which writes over the room from their start.
  // A program of an earlier start that is still running (a failed wait for its end) goes.
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  for (int fd : {out_fd, err_fd})
    if (fd >= 0) close(fd);
  files = std::make_unique<TempDir>();
  // The program writes over these spaces from offset 0, and Written returns only the bytes up to
  // the offset.
  files->Write("out", std::string(ROOM, ' '));
  files->Write("err", std::string(ROOM, ' '));
  out_path = files->Path() + "/out";
  err_path = files->Path() + "/err";
  // O_CLOEXEC keeps these descriptors out of other children; the dup2 copies on 1 and 2 lack the
  // flag, so they survive the exec.
  out_fd = open(out_path.c_str(), O_RDWR | O_CLOEXEC);
  err_fd = open(err_path.c_str(), O_RDWR | O_CLOEXEC);
  if (out_fd < 0 || err_fd < 0) return false;
  int broken[2] = {-1, -1};
  if (streams == STREAMS_BROKEN_PIPE && pipe(broken) != 0) return false;
  // Both are reset so that results from an earlier run cannot show through.
  ending_signal = 0;
  exit_status = -1;
  pid = fork();
  if (pid == 0) {
    if (chdir(workdir.c_str()) != 0) _exit(126);
    // putenv keeps the pointer it is given, so each entry gets its own copy that lasts until the
    // exec.
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    // Ignored signals stay ignored across an exec, so these are reset whatever the test process
    // set.
    for (int sig : {SIGINT, SIGTERM, SIGPIPE}) signal(sig, SIG_DFL);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (streams == STREAMS_BROKEN_PIPE) {
      close(broken[0]);
      dup2(broken[1], 2);
      close(broken[1]);
    }
    // These closes come after the dup2 calls, so the descriptors stay free at the exec.
    if (streams == STREAMS_NO_STDERR) close(2);
    if (streams == STREAMS_CLOSED)
      for (int fd = 0; fd <= 2; ++fd) close(fd);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The pipe's only reader goes: the first line written to it raises SIGPIPE.
  if (broken[0] >= 0) close(broken[0]);
  if (broken[1] >= 0) close(broken[1]);
  return pid > 0;
}

bool ProgramRunner::Reap() {
  // With no child, the program counts as ended: Running gives false and Wait gives the last
  // exit_status.
  if (pid <= 0) return true;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs.
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  pid = -1;
  if (WIFSIGNALED(status)) ending_signal = WTERMSIG(status);
  // After a signal, exit_status is -1 and ending_signal holds the signal's number.
  exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

int ProgramRunner::Wait(int deadline_ms) {
  if (!WaitUntil([&] { return Reap(); }, deadline_ms)) {
    ADD_FAILURE() << "the program still ran " << deadline_ms
                  << " ms after the wait for its end began; it said:\n"
                  << Stderr();
    return -1;
  }
  return exit_status;
}

bool ProgramRunner::Running() { return !Reap(); }

void ProgramRunner::Signal(int sig) {
  if (pid > 0) kill(pid, sig);
}

std::string ProgramRunner::Stderr() const { return Written(err_fd); }
std::string ProgramRunner::Stdout() const { return Written(out_fd); }

std::string RunCapture(const std::string& display, const std::string& cmd, int* status) {
  std::string quoted;
  // Each single quote becomes '\'' so that the whole command stays one argument inside sh -c
  // '...'.
  for (char c : cmd) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  // Rounds up: 2500 ms gives 3 s.
  const int seconds = (WAIT_DEADLINE_MS + 999) / 1000;
  const std::string full = "DISPLAY=" + display + " timeout -k 5 " + std::to_string(seconds) +
                           " sh -c '" + quoted + "' 2>/dev/null";
  FILE* p = popen(full.c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return "";
  }
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int st = pclose(p);
  const int code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  // timeout's own statuses: the command ran past the deadline and was ended.
  if (code == 124 || code == 137)
    ADD_FAILURE() << "`" << cmd << "` still ran after " << seconds << " s";
  if (status) *status = code;
  return out;
}

::testing::AssertionResult FindWindow(const std::string& display, const std::string& title,
                                      int deadline_ms, WindowInfo* info) {
  const bool found = WaitUntil(
      [&] {
        std::string ids =
            RunCapture(display, "xdotool search --onlyvisible --name '^" + title + "$'");
        // Only the first id in the output is used; no match parses as 0 and the poll tries again.
        unsigned long id = std::strtoul(ids.c_str(), nullptr, 10);
        if (id == 0) return false;
        std::string geo =
            RunCapture(display, "xdotool getwindowgeometry --shell " + std::to_string(id));
        int x = -1, y = -1, w = 0, h = 0;
        std::istringstream in(geo);
        std::string line;
        while (std::getline(in, line)) {
          if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
          if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
          if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
          if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
        }
        // A missing or zero size means the geometry is not known yet, so the search repeats.
        if (w <= 0 || h <= 0) return false;
        *info = WindowInfo{id, x, y, w, h};
        return true;
      },
      deadline_ms, 50);
  if (found) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no window titled '" << title << "' on " << display
                                       << " within " << deadline_ms << " ms";
}
