// paint_watch: times one command on the X screen of $DISPLAY, for the on-screen
// command benchmark (commands.sh). It sends one input event through XTest and
// reports how long after it the window that answers was mapped and when that
// window's painting ended, as the X server's damage reports show it.
//
//   paint_watch [--map [--latest]] [--settle MS] [--timeout S] TITLE key KEYS
//   paint_watch [--map [--latest]] [--settle MS] [--timeout S] TITLE click WINDOW_TITLE X Y
//
// TITLE is the window that answers. With --map it is mapped by the command (a
// window manager's frame around it counts); with --latest too, a later map of a
// window of the same title takes its place as the answer (a progress dialog,
// which may be gone before its title can be read, comes before the window
// that answers); without --map, it is on the screen already
// and the command repaints it in place. KEYS is a key with modifiers joined by
// "+" (alt+a, Return, ctrl+Next); a click is of button 1 at X, Y inside the
// window titled WINDOW_TITLE. The time starts just before the event is sent.
//
//   paint_watch --still [--settle MS]
//
// Before the event it waits until nothing has been drawn on the screen for MS
// milliseconds (default 100), so that an earlier step's painting is not counted;
// --still does only that. The damage of the whole screen is watched, so nothing
// drawn before the window's damage object could exist is missed; the painting
// has ended once nothing at all has been drawn for MS milliseconds after the
// map (or, in place, after the event's first damage). It prints
//     MAP_MS PAINT_MS
// (MAP_MS is "-" without --map), PAINT_MS being the time of the last damage that
// touched the answering window's rectangle. Exits 1 when the window is not mapped
// or not painted within S seconds (default 20).

#include "xwindows.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using xwindows::Atom;
using xwindows::Own;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

xcb_atom_t netWmName = XCB_ATOM_NONE;

std::optional<xcb_window_t> Find(xcb_connection_t* c, xcb_window_t w, const std::string& title, int depth) {
  return xwindows::Find(c, netWmName, w, title, depth);
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool touches(const xcb_rectangle_t& r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
  }
};

// The window's rectangle on the root window, frame and all when w is a frame.
std::optional<Rect> RootRect(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
  auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
  auto at = Own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr));
  if (!geometry || !at) return std::nullopt;
  return Rect{at->dst_x, at->dst_y, geometry->width + 2 * geometry->border_width,
              geometry->height + 2 * geometry->border_width};
}

// The child of the root that holds w: the window manager's frame, or w.
xcb_window_t TopLevel(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
  for (;;) {
    auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) return w;
    w = tree->parent;
  }
}

struct Key {
  std::vector<xcb_keycode_t> modifiers;
  xcb_keycode_t key = 0;
};

std::optional<std::uint32_t> KeySym(const std::string& name) {
  static const struct {
    const char* name;
    std::uint32_t sym;
  } named[] = {{"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09},   {"space", 0x20},   {"Delete", 0xffff},
               {"Home", 0xff50},   {"End", 0xff57},    {"Up", 0xff52},    {"Down", 0xff54},  {"Next", 0xff56},
               {"Prior", 0xff55},  {"alt", 0xffe9},    {"ctrl", 0xffe3},  {"shift", 0xffe1}, {"F4", 0xffc1}};
  for (const auto& n : named)
    if (name == n.name) return n.sym;
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<std::uint32_t>(name[0]);
  return std::nullopt;
}

std::optional<Key> ParseKey(xcb_connection_t* c, const std::string& keys) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  auto mapping = Own(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(first), static_cast<std::uint8_t>(count)), nullptr));
  if (!mapping) return std::nullopt;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int per = mapping->keysyms_per_keycode;
  auto code = [&](std::uint32_t sym) -> std::optional<xcb_keycode_t> {
    for (int i = 0; i < count; ++i)
      if (syms[i * per] == sym) return static_cast<xcb_keycode_t>(first + i);
    return std::nullopt;
  };
  Key key;
  std::size_t start = 0;
  for (;;) {
    std::size_t plus = keys.find('+', start);
    std::string part = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    auto sym = KeySym(part);
    if (!sym) return std::nullopt;
    auto kc = code(*sym);
    if (!kc) return std::nullopt;
    if (plus == std::string::npos) {
      key.key = *kc;
      return key;
    }
    key.modifiers.push_back(*kc);
    start = plus + 1;
  }
}

void Fake(xcb_connection_t* c, xcb_window_t root, std::uint8_t type, std::uint8_t detail, std::int16_t x = 0,
          std::int16_t y = 0) {
  xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, x, y, 0);
}

// Waits until nothing has been drawn for quietMs milliseconds; false if the
// screen is still busy after limitMs.
bool WaitUntilStill(xcb_connection_t* c, double quietMs, double limitMs) {
  const double start = NowMs();
  double last = start;
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      std::free(event);
      last = NowMs();
    }
    const double now = NowMs();
    if (now - last >= quietMs) return true;
    if (now - start >= limitMs || xcb_connection_has_error(c)) return false;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(last + quietMs - now) + 1);
  }
}

int Usage() {
  std::fputs(
      "usage: paint_watch [--map [--latest]] [--settle MS] [--timeout S] TITLE (key KEYS | click WINDOW_TITLE X Y)\n"
      "       paint_watch --still [--settle MS]\n",
      stderr);
  return 2;
}

bool HasExtension(xcb_connection_t* c, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, extension);
  return data && data->present;
}

}  // namespace

int main(int argc, char** argv) {
  bool waitForMap = false, stillOnly = false;
  bool latest = false;
  double settleMs = 100;
  double timeoutMs = 20000;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    std::string option = argv[i];
    if (option == "--map") {
      waitForMap = true;
    } else if (option == "--latest") {
      latest = true;
    } else if (option == "--still") {
      stillOnly = true;
    } else if ((option == "--settle" || option == "--timeout") && i + 1 < argc) {
      double value = std::strtod(argv[++i], nullptr);
      if (value <= 0) return Usage();
      if (option == "--settle")
        settleMs = value;
      else
        timeoutMs = value * 1000;
    } else {
      return Usage();
    }
  }
  if (stillOnly != (argc == i)) return Usage();
  const std::string title = stillOnly ? "" : argv[i], kind = stillOnly ? "still" : argv[i + 1];
  if (!stillOnly && !(kind == "key" && argc - i == 3) && !(kind == "click" && argc - i == 5)) return Usage();

  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fputs("paint_watch: cannot open the display\n", stderr);
    return 1;
  }
  if (!HasExtension(c, &xcb_damage_id) || !HasExtension(c, &xcb_test_id)) {
    std::fputs("paint_watch: the X server lacks DAMAGE or XTEST\n", stderr);
    return 1;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int s = 0; s < screenNumber; ++s) xcb_screen_next(&it);
  const xcb_window_t root = it.data->root;
  netWmName = Atom(c, "_NET_WM_NAME");
  Own(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const std::uint8_t damageEvent = xcb_get_extension_data(c, &xcb_damage_id)->first_event;

  // The input, resolved before the clock starts.
  std::optional<Key> key;
  std::int16_t clickX = 0, clickY = 0;
  if (kind == "key") {
    key = ParseKey(c, argv[i + 2]);
    if (!key) {
      std::fprintf(stderr, "paint_watch: no key \"%s\" on this keyboard\n", argv[i + 2]);
      return 1;
    }
  } else if (kind == "click") {
    auto target = Find(c, root, argv[i + 2], 3);
    if (!target) {
      std::fprintf(stderr, "paint_watch: no window \"%s\" to click in\n", argv[i + 2]);
      return 1;
    }
    auto at = Own(xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, *target, root, static_cast<std::int16_t>(std::atoi(argv[i + 3])),
                                  static_cast<std::int16_t>(std::atoi(argv[i + 4]))),
        nullptr));
    if (!at) return 1;
    clickX = at->dst_x;
    clickY = at->dst_y;
    // The pointer goes there first, so that the click is one event.
    Fake(c, root, XCB_MOTION_NOTIFY, 0, clickX, clickY);
    Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }

  std::optional<Rect> rect;
  if (!waitForMap && !stillOnly) {
    auto window = Find(c, root, title, 3);
    if (!window) {
      std::fprintf(stderr, "paint_watch: no window \"%s\" on the screen\n", title.c_str());
      return 1;
    }
    rect = RootRect(c, root, TopLevel(c, root, *window));
  }

  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_damage_damage_t damage = xcb_generate_id(c);
  xcb_damage_create(c, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // A round trip: everything asked so far is in force before the event goes out.
  Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  // What an earlier step still paints is let through before the clock starts.
  if (!WaitUntilStill(c, settleMs, 5000)) {
    std::fputs("paint_watch: the screen did not come to rest before the event\n", stderr);
    return 1;
  }
  if (stillOnly) return 0;

  const double t0 = NowMs();
  if (key) {
    for (xcb_keycode_t m : key->modifiers) Fake(c, root, XCB_KEY_PRESS, m);
    Fake(c, root, XCB_KEY_PRESS, key->key);
    Fake(c, root, XCB_KEY_RELEASE, key->key);
    for (auto m = key->modifiers.rbegin(); m != key->modifiers.rend(); ++m) Fake(c, root, XCB_KEY_RELEASE, *m);
  } else {
    Fake(c, root, XCB_BUTTON_PRESS, 1, clickX, clickY);
    Fake(c, root, XCB_BUTTON_RELEASE, 1, clickX, clickY);
  }
  xcb_flush(c);

  double mapAt = -1, lastDamage = -1, lastPaint = -1;
  const double deadline = t0 + timeoutMs;
  for (;;) {
    const double now = NowMs();
    if (now >= deadline) break;
    double wakeAt = deadline;
    if (rect && lastDamage >= 0) {
      if (now - lastDamage >= settleMs && lastPaint >= 0) break;
      wakeAt = std::min(deadline, lastDamage + settleMs);
    }
    xcb_generic_event_t* raw = xcb_poll_for_event(c);
    if (!raw) {
      if (xcb_connection_has_error(c)) break;
      pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(wakeAt - now) + 1);
      continue;
    }
    auto event = Own(raw);
    const double at = NowMs();
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
      if (!rect) continue;
      lastDamage = at;
      if (rect->touches(notify->area)) lastPaint = at;
    } else if (type == XCB_MAP_NOTIFY && waitForMap && (!rect || latest)) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      if (!Find(c, map->window, title, 3)) continue;
      mapAt = at;
      lastPaint = -1;
      rect = RootRect(c, root, map->window);
      if (!rect) break;
      lastDamage = at;
    }
  }
  if (waitForMap && mapAt < 0) {
    std::fprintf(stderr, "paint_watch: no window \"%s\" was mapped\n", title.c_str());
    return 1;
  }
  if (lastPaint < 0) {
    std::fprintf(stderr, "paint_watch: nothing was painted on \"%s\"\n", title.c_str());
    return 1;
  }
  if (waitForMap)
    std::printf("%.2f %.2f\n", mapAt - t0, lastPaint - t0);
  else
    std::printf("- %.2f\n", lastPaint - t0);
  return 0;
}
