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
#include <QStandardPaths>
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

// The program started in a folder of its own with a two-run log, as a user
// starts it, its main window up.
class ProgramOnX : public ::testing::Test {
 protected:
  static constexpr const char* kRuns = "1,\"March \",1,1995,20,0,3,0,\"easy\",\"T\"\r\n"
                                       "2,\"March \",3,1995,41,30,6,5,\"hills\",\"R\"\r\n";

  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    for (const auto& [name, bytes] : {std::pair{"Rezured.dat", QByteArray(kRuns)}, std::pair{"Health.dat", QByteArray()}}) {
      QFile file(folder_.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    QDir(folder_.path()).mkdir(QStringLiteral("config"));

    program_.setWorkingDirectory(folder_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program_.setProcessEnvironment(environment);
    program_.start(QStringLiteral(STW_PROGRAM), {});
    ASSERT_TRUE(program_.waitForStarted(10000));

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    c_ = x11->connection();
    QElapsedTimer waited;
    waited.start();
    // Generous: the sanitized build starts slowly.
    while (!main_ && waited.elapsed() < 30000 && program_.state() == QProcess::Running) {
      QThread::msleep(20);
      main_ = ShownWindowTitled(c_, "Stridewise - Run Log");
    }
    ASSERT_NE(main_, 0u) << "no main window; the program said: " << program_.readAllStandardError().toStdString();
  }

  void TearDown() override {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished(10000);
  }

  QTemporaryDir folder_;
  QProcess program_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t main_ = 0;
};

// Keys pressed as a user presses them, through the X server's test extension.
bool PressKeys(const char* keys) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
  return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

TEST_F(ProgramOnX, PutsItsMainWindowUpAndClosesWithIt) {
  xcb_connection_t* c = c_;
  xcb_window_t main = main_;
  QProcess& program = program_;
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

  QFile log(folder_.filePath(QStringLiteral("Rezured.dat")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll(), QByteArray(kRuns));
}

// File, Exit: the process is gone almost at once, whatever the start left
// behind it (threads, the title window's face, windows made ahead). The limit
// leaves a loaded machine room and still catches a wait of a second; the check
// of the title window's face comes a second after the main window is up, so
// the program is left that long first.
TEST_F(ProgramOnX, EndsAtOnceOnExit) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr qint64 kMostMs = 5000;  // the leak check runs as the process ends
#else
  constexpr qint64 kMostMs = 600;
#endif
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  QThread::msleep(1100);
  // No window manager gives the main window the focus here.
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, main_, XCB_CURRENT_TIME);
  xcb_flush(c_);
  QThread::msleep(100);
  ASSERT_TRUE(PressKeys("alt+f"));
  QThread::msleep(300);
  ASSERT_EQ(program_.state(), QProcess::Running);
  QElapsedTimer ending;
  ending.start();
  ASSERT_TRUE(PressKeys("x"));
  ASSERT_TRUE(program_.waitForFinished(10000)) << "still running after File, Exit";
  EXPECT_LT(ending.elapsed(), kMostMs) << "the process took " << ending.elapsed() << " ms to end";
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace stw::test
