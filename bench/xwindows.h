#pragma once
// What the on-screen benchmark's X helpers (map_watch, paint_watch) ask of the
// X server: replies that free themselves, atoms and properties, and the window
// with a given title at or below a window (the client a window manager keeps
// inside its frame).

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xwindows {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto reply = Own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                         nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

inline std::optional<std::string> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  auto reply = Own(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                          nullptr));
  if (!reply || reply->type == static_cast<xcb_atom_t>(XCB_ATOM_NONE)) return std::nullopt;
  const char* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

inline bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  auto reply = Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// netWmName is the atom of _NET_WM_NAME; the old WM_NAME counts too.
inline bool HasTitle(xcb_connection_t* c, xcb_atom_t netWmName, xcb_window_t w, const std::string& title) {
  for (xcb_atom_t name : {netWmName, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)})
    if (Property(c, w, name) == title) return true;
  return false;
}

// The viewable window titled title at w or up to depth levels below it.
inline std::optional<xcb_window_t> Find(xcb_connection_t* c, xcb_atom_t netWmName, xcb_window_t w,
                                        const std::string& title, int depth) {
  if (HasTitle(c, netWmName, w, title) && Viewable(c, w)) return w;
  if (depth == 0) return std::nullopt;
  auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  if (!tree) return std::nullopt;
  xcb_window_t* children = xcb_query_tree_children(tree.get());
  std::vector<xcb_window_t> kids(children, children + xcb_query_tree_children_length(tree.get()));
  for (xcb_window_t child : kids)
    if (auto found = Find(c, netWmName, child, title, depth - 1)) return found;
  return std::nullopt;
}

}  // namespace xwindows
