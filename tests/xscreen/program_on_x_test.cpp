// The program itself, started as a user starts it on an X screen: it puts its
// main window up, closes when the window is closed, and leaves the run log as
// it was. In the sanitized build this runs the start-up's threads too.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace stw::test {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A window on the screen, shown, whose title is the given one; 0 when none is.
xcb_window_t ShownWindowTitled(xcb_connection_t* c, const std::string& title) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr), &std::free);
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    Reply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr),
        &std::free);
    if (!name) continue;
    const std::string text(static_cast<const char*>(xcb_get_property_value(name.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    if (text == title) return children[i];
  }
  return 0;
}

TEST(ProgramOnX, PutsItsMainWindowUpAndClosesWithIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray runs = "1,\"March \",1,1995,20,0,3,0,\"easy\",\"T\"\r\n"
                          "2,\"March \",3,1995,41,30,6,5,\"hills\",\"R\"\r\n";
  for (const auto& [name, bytes] : {std::pair{"Rezured.dat", runs}, std::pair{"Health.dat", QByteArray()}}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QDir(folder.path()).mkdir(QStringLiteral("config"));

  QProcess program;
  program.setWorkingDirectory(folder.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(STW_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  xcb_window_t main = 0;
  QElapsedTimer waited;
  waited.start();
  // Generous: the sanitized build starts slowly.
  while (!main && waited.elapsed() < 30000 && program.state() == QProcess::Running) {
    QThread::msleep(20);
    main = ShownWindowTitled(c, "Stridewise - Run Log");
  }
  ASSERT_NE(main, 0u) << "no main window; the program said: " << program.readAllStandardError().toStdString();
  EXPECT_EQ(ShownWindowTitled(c, "Stridewise"), 0u) << "the title window is still up";

  // The window manager's close button: WM_DELETE_WINDOW.
  xcb_client_message_event_t close{};
  close.response_type = XCB_CLIENT_MESSAGE;
  close.format = 32;
  close.window = main;
  close.type = Atom(c, "WM_PROTOCOLS");
  close.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
  close.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, main, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
  xcb_flush(c);
  ASSERT_TRUE(program.waitForFinished(30000)) << "still running after its main window was closed";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  QFile log(folder.filePath(QStringLiteral("Rezured.dat")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll(), runs);
}

}  // namespace
}  // namespace stw::test
