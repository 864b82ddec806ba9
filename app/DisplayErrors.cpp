#include "app/DisplayErrors.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "io/Message.h"

namespace {

// The core protocol's requests are numbered below this; the extensions' major opcodes follow.
const int FIRST_EXTENSION_OPCODE = 128;

int ConnectionLost(Display*) {
  Say("the connection to the display was lost");
  _exit(1);
}

// The name of the extension whose requests have this major opcode, or "". The opcodes are the
// server's, the same for every client; a handler may not talk to the display it handles, so
// they are asked on a connection of their own.
std::string ExtensionNamed(Display* display, int major) {
  std::string name;
  Display* other = XOpenDisplay(DisplayString(display));
  if (!other) return name;
  int count = 0;
  char** names = XListExtensions(other, &count);
  for (int i = 0; i < count && name.empty(); ++i) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(other, names[i], &opcode, &event, &error) && opcode == major)
      name = names[i];
  }
  if (names) XFreeExtensionList(names);
  XCloseDisplay(other);
  return name;
}

int RequestRefused(Display* display, XErrorEvent* error) {
  // Whichever request noticed it, the game's window named in a core error about a window or a
  // drawable, or in an extension's error (GLX's bad drawable), means it is gone: closed by the
  // window manager, or destroyed by another client.
  const GLXDrawable window = glXGetCurrentDrawable();
  if (window && error->resourceid == window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable ||
       error->error_code >= FirstExtensionError)) {
    Say("the game's window was closed");
    _exit(1);
  }
  char why[256], request[256], code[64];
  XGetErrorText(display, error->error_code, why, sizeof why);
  // A request is named, as Xlib names it, by its number, or by its extension and minor number.
  std::snprintf(code, sizeof code, "%d", error->request_code);
  if (error->request_code >= FIRST_EXTENSION_OPCODE) {
    const std::string extension = ExtensionNamed(display, error->request_code);
    if (!extension.empty())
      std::snprintf(code, sizeof code, "%s.%d", extension.c_str(), error->minor_code);
  }
  XGetErrorDatabaseText(display, "XRequest", code, code, request, sizeof request);
  Say(std::string("the display refused ") + request + ": " + why);
  _exit(1);
}

}  // namespace

void HandleDisplayErrors() {
  XSetIOErrorHandler(ConnectionLost);
  XSetErrorHandler(RequestRefused);
}
