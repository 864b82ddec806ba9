#include "FuzzSupport.h"

#include <ftw.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string work_dir;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// libFuzzer ends a run, at its time limit too, through exit(): the folder goes with it.
void RemoveWorkDir() {
  if (!work_dir.empty()) nftw(work_dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The folder of this program (the build folder's tests/fuzz), so that a harness that is killed
// leaves its folder there, not in /tmp; scripts/fuzz.sh clears such leftovers.
std::string ProgramDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) std::abort();
  buf[n] = '\0';
  char* slash = std::strrchr(buf, '/');
  if (!slash) std::abort();
  *slash = '\0';
  return buf;
}

}  // namespace

void FuzzWriteFile(const char* rel, const uint8_t* data, size_t size) {
  if (work_dir.empty()) {
    std::string tmpl = ProgramDir() + "/fuzz-work-XXXXXX";
    if (!mkdtemp(&tmpl[0]) || chdir(tmpl.c_str()) != 0) std::abort();
    work_dir = tmpl;
    std::atexit(RemoveWorkDir);
    mkdir("Levels", 0700);
    mkdir("Textures", 0700);
    mkdir("Sounds", 0700);
  }
  FILE* f = std::fopen(rel, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}
