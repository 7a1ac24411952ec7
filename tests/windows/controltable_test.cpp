// The helper every window builds its controls with: one small table of rows,
// checked for what the windows rely on: the classes that carry the keyboard
// behaviour, places in twips inside a frame, members filled (array elements
// too), captions whose letter reaches a control made after them, Tab in the
// table's order, and value panels a screen reader reads as values.

#include "platform/commandbutton.h"
#include "platform/controltable.h"
#include "platform/picklist.h"
#include "platform/picturebutton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>

namespace stw::test {
namespace {

// Builds a small window from a table of control rows, then inspects the resulting widgets through
// Qt: their classes, geometry, focus order and accessible text. Each test calls build() first,
// since until then the window is empty and the member pointers that rows name in .into hold only
// their starting values. Afterwards a control is reached either through such a member or by its
// row's name, which becomes its object name. The widgets belong to the window's parent tree, so
// the raw pointers own nothing.
class ControlTableTest : public ::testing::Test {
 protected:
  void build() {
    using enum ControlKind;
    // Row order matters to the tests. Caption names Box as its buddy five rows before Box is made,
    // and the Tab test walks the rows from Picks down.
    const ControlSpec table[] = {
        {.name = "Caption", .kind = Label, .caption = "&Name", .place = {150, 150, 900, 300}, .buddy = "Box"},
        {.name = "Frame", .kind = Frame, .caption = "Choices", .place = {1500, 300, 3000, 2250}, .into = frame},
        {.name = "Picks", .kind = List, .accessibleName = "Picks list", .place = {150, 300, 1500, 1500},
         .into = picks, .parent = "Frame"},
        {.name = "Race", .kind = Option, .caption = "RACE", .place = {1800, 300, 900, 300}, .parent = "Frame",
         .checked = true},
        {.name = "Only", .kind = Check, .caption = "Only", .place = {1800, 750, 900, 300}, .parent = "Frame"},
        {.name = "Box", .kind = Box, .accessibleName = "Name", .place = {150, 600, 1200, 375}, .into = box},
        {.name = "Shown", .kind = Panel, .caption = "43.8", .accessibleName = "Pulse", .place = {150, 1200, 900, 375},
         .into = panels[2], .bevel = Bevel::Sunken, .value = true, .index = 2},
        {.name = "Go", .kind = Button, .caption = "Go", .place = {150, 1800, 900, 450}, .into = go},
        {.name = "Big", .kind = PictureButton, .caption = "&Add", .place = {150, 2400, 1215, 915}},
        // A slot of the wrong type stays empty rather than holding a label as a button.
        {.name = "Wrong", .kind = Label, .caption = "x", .place = {0, 0, 150, 150}, .into = wrong},
    };
    BuildControls(&window, table);
  }

  QWidget window;
  QGroupBox* frame = nullptr;
  PickList* picks = nullptr;
  QLineEdit* box = nullptr;
  // Only element 2 is named by a row, so the others show whether filling one slot disturbs its
  // neighbours.
  std::array<QLabel*, 4> panels{};
  QPushButton* go = nullptr;
  QPushButton before;
  // Starts at a real button instead of null, so that finding null after build() proves the slot
  // was cleared and not merely left alone.
  QPushButton* wrong = &before;
};

TEST_F(ControlTableTest, MakesTheClassesTheWindowsBehaviourRestsOn) {
  build();
  struct Case {
    const char* name;
    bool (*is)(QObject*);
  };
  // qobject_cast also accepts subclasses, so each row states the least a control must be. Go is
  // held to CommandButton although its member is a plain QPushButton pointer.
  const Case cases[] = {
      {"Caption", [](QObject* o) { return qobject_cast<QLabel*>(o) != nullptr; }},
      {"Frame", [](QObject* o) { return qobject_cast<QGroupBox*>(o) != nullptr; }},
      {"Picks", [](QObject* o) { return qobject_cast<PickList*>(o) != nullptr; }},
      {"Race", [](QObject* o) { return qobject_cast<QRadioButton*>(o) != nullptr; }},
      {"Only", [](QObject* o) { return qobject_cast<QCheckBox*>(o) != nullptr; }},
      {"Box", [](QObject* o) { return qobject_cast<QLineEdit*>(o) != nullptr; }},
      {"Go", [](QObject* o) { return qobject_cast<CommandButton*>(o) != nullptr; }},
      {"Big", [](QObject* o) { return qobject_cast<PictureButton*>(o) != nullptr; }},
  };
  for (const Case& c : cases) {
    // findChild searches the whole tree, so controls inside the frame are found from the window
    // too.
    QObject* control = window.findChild<QObject*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_TRUE(c.is(control)) << c.name << " is a " << control->metaObject()->className();
  }
  EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("Race"))->isChecked());
  EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("Only"))->isChecked());
  // The icon size is independent of the row's place, which at 15 twips a pixel makes the button 81
  // by 61.
  EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Big"))->iconSize(), QSize(32, 32));
}

TEST_F(ControlTableTest, PlacesInTwipsOfTheParentAndFillsTheMembers) {
  build();
  ASSERT_NE(picks, nullptr);
  EXPECT_EQ(picks->parentWidget(), frame);
  // Fifteen twips make a pixel, so 150, 300, 1500, 1500 becomes 10, 20, 100, 100, counted from the
  // frame's corner and not the window's.
  EXPECT_EQ(picks->geometry(), QRect(10, 20, 100, 100));
  EXPECT_EQ(frame->geometry(), QRect(100, 20, 200, 150));
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Race"))->parentWidget(), frame);
  EXPECT_EQ(box->parentWidget(), &window);
  EXPECT_EQ(box->geometry(), QRect(10, 40, 80, 25));
  EXPECT_EQ(go->text(), QStringLiteral("Go"));

  ASSERT_NE(panels[2], nullptr);
  EXPECT_EQ(panels[0], nullptr);
  EXPECT_EQ(panels[2]->property("Index").toInt(), 2);
  EXPECT_EQ(wrong, nullptr);
}

TEST_F(ControlTableTest, ACaptionsLetterReachesTheBoxMadeAfterItAndTabFollowsTheTable) {
  build();
  window.show();
  window.activateWindow();
  // Qt reports a focus widget only while the application has an active window, so the key checks
  // have to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Focus starts away from the box, so only Alt+N can have brought it there.
  go->setFocus();
  QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), box);

  picks->setFocus();
  // Shown lies between Box and Go in the table but is missing here, as a label takes no Tab focus.
  const char* order[] = {"Race", "Only", "Box", "Go", "Big"};
  for (const char* next : order) {
    // The key goes to whichever control has focus now, so each press continues from where the last
    // one landed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
  }
}

TEST_F(ControlTableTest, AValuePanelReadsAsItsNameAndValue) {
  build();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(panels[2]);
  ASSERT_NE(iface, nullptr);
  // The name comes from the row's accessibleName and the value from its caption, so the two must
  // not be swapped or merged.
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Pulse"));
  EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("43.8"));
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Box"))->accessibleName(), QStringLiteral("Name"));
}

}  // namespace
}  // namespace stw::test
