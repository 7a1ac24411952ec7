// map_watch: tells when a top-level window with a given title is mapped on the X
// screen of $DISPLAY, for the real-screen start-up benchmark (startup.sh).
//
//   map_watch TITLE [SECONDS]
//       Selects SubstructureNotify on the root window, prints "ready" once the
//       server has taken that, and then waits for map events (no looking through
//       the window list). On the first map of a window titled TITLE, or of a
//       window manager's frame around one, it stops the window's process (found
//       by _NET_WM_PID) with SIGSTOP, so that what it reads is the state at the
//       map, and prints
//           mapped EPOCH_SECONDS.MICROSECONDS PID VMHWM_KB LIBRARIES PAGE_FAULTS
//       The process is left stopped: whoever started it ends it. It starts nothing
//       itself. Exits 1 if no such window is mapped within SECONDS (default 30).
//
//   map_watch --wm-ready [SECONDS]
//       Returns once a window manager has announced itself on the root window
//       (_NET_SUPPORTING_WM_CHECK), waiting for the property change, not polling.

#include "xwindows.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using xwindows::Atom;
using xwindows::Own;
using xwindows::Property;

struct Atoms {
  xcb_atom_t netWmName, netWmPid, wmCheck;
};

std::optional<xcb_window_t> Find(xcb_connection_t* c, const Atoms& atoms, xcb_window_t w, const std::string& title,
                                 int depth) {
  return xwindows::Find(c, atoms.netWmName, w, title, depth);
}

// The shared libraries the process has loaded by now: the files of its
// mappings whose names are a library's ("libX.so" or "libX.so.6").
int SharedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash);
    const auto so = file.rfind(".so");
    if (so != std::string::npos && (so + 3 == file.size() || file[so + 3] == '.')) files.insert(file);
  }
  return static_cast<int>(files.size());
}

// Its page faults so far, minor and major: the 10th and 12th fields of
// /proc/<pid>/stat, counted after the command name, which may hold blanks.
long PageFaults(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto end = all.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(all.substr(end + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  // After the name: state(3) ppid pgrp session tty tpgid flags minflt(10) cminflt majflt(12).
  if (values.size() < 10) return -1;
  return std::strtol(values[7].c_str(), nullptr, 10) + std::strtol(values[9].c_str(), nullptr, 10);
}

long VmHwmKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Waits for the next event until the deadline; nullptr when time ran out or the
// connection broke.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, const timespec& deadline) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(c)) return event;
    if (xcb_connection_has_error(c)) return nullptr;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long left = (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1000000;
    if (left <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

int Usage() {
  std::fputs("usage: map_watch TITLE [SECONDS] | map_watch --wm-ready [SECONDS]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::string title = argv[1];
  const bool waitForWm = title == "--wm-ready";
  const long seconds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 30;
  if (seconds <= 0) return Usage();

  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fputs("map_watch: cannot open the display\n", stderr);
    return 1;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
  const xcb_window_t root = it.data->root;
  const Atoms atoms{Atom(c, "_NET_WM_NAME"), Atom(c, "_NET_WM_PID"), Atom(c, "_NET_SUPPORTING_WM_CHECK")};

  const std::uint32_t mask = waitForWm ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // A checked request is a round trip: once it returns, no later map can be missed.
  if (auto error = Own(xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)))) {
    std::fputs("map_watch: cannot watch the root window\n", stderr);
    return 1;
  }
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += seconds;

  if (waitForWm) {
    while (!Property(c, root, atoms.wmCheck)) {
      auto event = Own(NextEvent(c, deadline));
      if (!event) return 1;
    }
    return 0;
  }

  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    auto event = Own(NextEvent(c, deadline));
    if (!event) {
      std::fprintf(stderr, "map_watch: no window \"%s\" was mapped\n", title.c_str());
      return 1;
    }
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    timespec at{};
    clock_gettime(CLOCK_REALTIME, &at);
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    std::optional<xcb_window_t> window = Find(c, atoms, map->window, title, 3);
    if (!window) continue;
    std::optional<std::string> pidBytes = Property(c, *window, atoms.netWmPid);
    std::uint32_t pid = 0;
    if (pidBytes && pidBytes->size() == sizeof pid) std::memcpy(&pid, pidBytes->data(), sizeof pid);
    if (pid == 0) {
      std::fputs("map_watch: the window has no _NET_WM_PID\n", stderr);
      return 1;
    }
    kill(static_cast<pid_t>(pid), SIGSTOP);
    std::printf("mapped %lld.%06ld %u %ld %d %ld\n", static_cast<long long>(at.tv_sec), at.tv_nsec / 1000, pid,
                VmHwmKb(static_cast<pid_t>(pid)), SharedLibraries(static_cast<pid_t>(pid)),
                PageFaults(static_cast<pid_t>(pid)));
    return 0;
  }
}
