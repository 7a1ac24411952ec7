/*
 * Builds a window's widgets from table rows in two passes. The first makes each control under the
 * client or an earlier named row, sets its properties and place, and hands the pointer to the
 * row's slot. The second joins captions to their buddies, once all the controls exist. Both look
 * controls up in a temporary list kept in row order, and the widgets themselves belong to their Qt
 * parents.
 */
#include "platform/controltable.h"

#include "platform/accessibility.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/picklist.h"
#include "platform/picturebutton.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>
#include <vector>

namespace stw {

namespace {

QLabel* MakeLabel(const ControlSpec& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.caption);
  QLabel* label = nullptr;
  switch (row.kind) {
    case ControlKind::Panel:
      label = MakePanel(parent, row.name ? row.name : "", caption, row.bevel);
      label->setLineWidth(row.lineWidth);
      break;
    case ControlKind::Image:
      label = new QLabel(parent);
      if (row.image) label->setPixmap(row.image());
      break;
    default:
      label = new QLabel(caption, parent);
      // Left to itself a QLabel guesses the format, and a caption that looks like markup would be
      // drawn as rich text.
      label->setTextFormat(Qt::PlainText);
      break;
  }
  if (row.alignment.toInt() != 0) label->setAlignment(row.alignment);
  if (row.wordWrap) label->setWordWrap(true);
  return label;
}

// Each kind needs a case here, because BuildControls uses the returned control at once.
QWidget* Make(const ControlSpec& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.caption);
  switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::Panel:
    case ControlKind::Image:
      return MakeLabel(row, parent);
    case ControlKind::Frame:
      return new QGroupBox(caption, parent);
    case ControlKind::List: {
      auto* list = new PickList(parent);
      // The view measures one item and takes the rest to be the same size, so the items must not
      // differ in height.
      list->setUniformItemSizes(true);
      return list;
    }
    case ControlKind::Box: {
      auto* box = new QLineEdit(parent);
      if (row.readOnly) box->setReadOnly(true);
      return box;
    }
    case ControlKind::Option: {
      auto* option = new QRadioButton(caption, parent);
      if (row.checked) option->setChecked(true);
      return option;
    }
    case ControlKind::Check: {
      auto* check = new QCheckBox(caption, parent);
      if (row.checked) check->setChecked(true);
      return check;
    }
    case ControlKind::Button:
    case ControlKind::PictureButton: {
      CommandButton* button = nullptr;
      if (row.kind == ControlKind::PictureButton) {
        button = new PictureButton(ButtonPicture(row.icon), caption, parent);
        button->setIconSize(QSize(32, 32));
      } else {
        button = new CommandButton(caption, parent);
      }
      // This tests whether the row gives a value, not whether the value is true: an explicit false
      // has to reach the button too.
      if (row.autoDefault) button->setAutoDefault(*row.autoDefault);
      if (row.isDefault) button->setDefault(true);
      return button;
    }
  }
  return nullptr;
}

// Holds the row's own name pointer, not a copy, and null for an unnamed row.
struct Made {
  const char* name;
  QWidget* control;
};

// Compares the text, not the pointers. With duplicate names the earliest row wins.
QWidget* Named(const std::vector<Made>& made, const char* name) {
  for (const Made& m : made)
    if (m.name && std::strcmp(m.name, name) == 0) return m.control;
  return nullptr;
}

}  // namespace

void BuildControls(QWidget* client, std::span<const ControlSpec> table) {
  std::vector<Made> made;
  made.reserve(table.size());
  for (const ControlSpec& row : table) {
    QWidget* parent = client;
    // Only rows above this one are in the list yet, so a parent must come first in the table. A
    // name not found leaves the control on the client.
    if (row.parent)
      if (QWidget* frame = Named(made, row.parent)) parent = frame;
    QWidget* control = Make(row, parent);
    if (row.name) control->setObjectName(QString::fromUtf8(row.name));
    if (row.font.face) control->setFont(ClassicFont(row.font.face, row.font.points, row.font.bold));
    if (row.navy) {
      // Only the text's role: the others still come from the window's palette,
      // whenever that is set.
      QPalette palette;
      palette.setColor(QPalette::WindowText, kNavy);
      control->setPalette(palette);
    }
    // Zero is a real index; only a negative one means the control is not in an array.
    if (row.index >= 0) control->setProperty("Index", row.index);
    if (row.accessibleName) {
      const QString what = QString::fromUtf8(row.accessibleName);
      auto* panel = qobject_cast<QLabel*>(control);
      if (row.value && panel)
        MarkAsValue(panel, what);
      else
        control->setAccessibleName(what);
    }
    // Placing comes before fitting, or it would set the width back to the table's. The font is set
    // earlier still, because the caption's width depends on it.
    PlaceTw(control, row.place.left, row.place.top, row.place.width, row.place.height);
    if (row.fitCaption) FitCaptionWidth(control);
    row.into.fill(control);
    // Unnamed controls are added as well, so that made[i] stays the control of table[i]; the buddy
    // pass below relies on that.
    made.push_back({row.name, control});
  }
  // A caption may stand for a control that comes after it.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].buddy)
      if (auto* label = qobject_cast<QLabel*>(made[i].control)) label->setBuddy(Named(made, table[i].buddy));
}

}  // namespace stw
