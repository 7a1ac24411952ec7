// The real message box: each style shows its buttons and icon, and the button
// pressed comes back as its classic answer.

#include "platform/dialogs.h"
#include "platform/seams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace stw {
namespace {

// One row gives a style to ask for, what the box must then show, and the answer expected for one
// way of closing it.
struct BoxCase {
  const char* name;
  BoxStyle style;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon;
  // The button pressed, or NoButton to press Escape instead.
  QMessageBox::StandardButton press;
  int answer;
};

// Escape answers kOk where OK is the only button, but kCancel where there is a Cancel. A style
// without an icon part must show none.
const BoxCase kBoxCases[] = {
    {"ok", BoxStyle::Ok, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, kOk},
    {"ok escaped", BoxStyle::Ok | BoxStyle::Information, QMessageBox::Ok, QMessageBox::Information,
     QMessageBox::NoButton, kOk},
    {"ok cancel critical", BoxStyle::OkCancel | BoxStyle::Critical, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Critical, QMessageBox::Ok, kOk},
    {"ok cancel escaped", BoxStyle::OkCancel | BoxStyle::Critical, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Critical, QMessageBox::NoButton, kCancel},
    {"abort retry ignore", BoxStyle::AbortRetryIgnore | BoxStyle::Exclamation,
     QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Warning, QMessageBox::Ignore,
     kIgnore},
    {"yes no cancel", BoxStyle::YesNoCancel | BoxStyle::Question,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Yes, kYes},
    {"yes no", BoxStyle::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon, QMessageBox::No, kNo},
    {"retry cancel", BoxStyle::RetryCancel | BoxStyle::Exclamation, QMessageBox::Retry | QMessageBox::Cancel,
     QMessageBox::Warning, QMessageBox::Retry, kRetry},
};

TEST(DialogsTest, EachStyleShowsItsButtonsAndIconAndAnswersThePress) {
  for (const BoxCase& c : kBoxCases) {
    // Made anew for each row and used as the timer's context, so a timer that never fired dies
    // with it and cannot act on the next row's box.
    QObject context;
    bool seen = false;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QTimer::singleShot(0, &context, [&] {
      // MsgBox makes the box itself and blocks until it closes, so it can only be reached from
      // inside its loop, as the active modal window.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = true;
      buttons = box->standardButtons();
      icon = box->icon();
      title = box->windowTitle();
      // If the expected button is missing, the last branch closes the box with -1, so the row
      // fails on its checks instead of waiting forever.
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else if (QAbstractButton* button = box->button(c.press))
        QTest::mouseClick(button, Qt::LeftButton);
      else
        box->done(-1);
    });
    const int answer = MsgBox(nullptr, QStringLiteral("Some text"), c.style);
    ASSERT_TRUE(seen) << c.name;
    EXPECT_EQ(buttons, c.buttons) << c.name;
    EXPECT_EQ(icon, c.icon) << c.name;
    // No title was passed, so the program's name has to stand in for it.
    EXPECT_EQ(title, ProgramName()) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
  }
}

TEST(DialogsTest, AScriptRecordsTheStyleAsItsClassicCode) {
  ScriptedSeams seams;
  DialogScript& script = seams.dialogs;
  // The answer is queued before the call, which returns it without anyone pressing a button.
  script.answers = {kCancel};
  const int answer = MsgBox(nullptr, QStringLiteral("Sure?"), BoxStyle::OkCancel | BoxStyle::Critical,
                            QStringLiteral("Clear"));
  EXPECT_EQ(answer, kCancel);
  ASSERT_EQ(script.shown.size(), 1u);
  // The classic codes add up: 1 for OK and Cancel plus 16 for the critical icon gives 17.
  EXPECT_EQ(script.shown[0].code, 17);
  EXPECT_EQ(script.shown[0].title, QStringLiteral("Clear"));
}

}  // namespace
}  // namespace stw
