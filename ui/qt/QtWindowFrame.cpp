// Frame extents from the window manager on X11, through the extended window
// manager hints: a client asks with _NET_REQUEST_FRAME_EXTENTS and the manager
// sets _NET_FRAME_EXTENTS on the still unmapped window.
#include "ui/qt/QtWindowFrame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace ui::qt {

namespace {

// The atoms of the names, asked for together: one round trip to the server.
template <size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const char* const (&names)[N]) {
  std::array<xcb_intern_atom_cookie_t, N> cookies;
  for (size_t i = 0; i < N; ++i)
    cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
  std::array<xcb_atom_t, N> atoms;
  for (size_t i = 0; i < N; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
  }
  return atoms;
}

// The 32-bit values of a window property, empty if it is not set.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
  std::vector<uint32_t> values;
  if (reply && reply->format == 32) {
    auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The question whether a window manager runs, sent early and answered when
// the window is about to be shown.
std::optional<xcb_get_window_attributes_cookie_t> managerQuestion;

}  // namespace

void AskWhetherManaged() {
  if (xcb_connection_t* c = Connection(); c && !managerQuestion)
    managerQuestion = xcb_get_window_attributes(c, Root(c));
}

std::optional<QMargins> AnnouncedFrame(QWidget* window, bool& managed) {
  managed = true;
  xcb_connection_t* c = Connection();
  if (!c) return std::nullopt;
  xcb_window_t root = Root(c);
  // A window manager is the one client that redirects the root window's
  // children to itself; where none does, no frame is drawn, and nothing
  // more is asked (each question is a round trip to the server before the
  // window can be shown).
  AskWhetherManaged();
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, *managerQuestion, nullptr);
  managerQuestion.reset();
  managed = !attributes || (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  free(attributes);
  if (!managed) return std::nullopt;
  // Only a running manager that lists the request will answer it.
  const auto [request, check, supportedList, extents] =
      Atoms(c, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                "_NET_FRAME_EXTENTS"});
  std::vector<uint32_t> wm = Cardinals(c, root, check, XCB_ATOM_WINDOW);
  if (wm.empty() || Cardinals(c, wm[0], check, XCB_ATOM_WINDOW) != wm) return std::nullopt;
  std::vector<uint32_t> supported = Cardinals(c, root, supportedList, XCB_ATOM_ATOM);
  bool listed = false;
  for (uint32_t atom : supported) listed = listed || atom == request;
  if (!listed) return std::nullopt;

  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  // The manager answers asynchronously by setting the property; a manager
  // that lists the request and still does not answer costs a bounded wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (true) {
    std::vector<uint32_t> v = Cardinals(c, id, extents, XCB_ATOM_CARDINAL);
    if (v.size() == 4)
      return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                      static_cast<int>(v[3]));
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace ui::qt
