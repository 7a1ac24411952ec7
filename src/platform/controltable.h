#pragma once
// A window's controls as one table: a row a control, saying its object name,
// kind, caption, what a screen reader calls it and its place in twips, and
// whatever else sets it apart (a font, a bevel, word wrap ...). BuildControls
// makes them in the table's order, which is the order Tab visits them in unless
// the window sets another, and fills the window's members as it goes.

#include "platform/look.h"
#include "platform/pictures.h"

#include <QPixmap>
#include <QWidget>

#include <optional>
#include <span>

namespace stw {

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind {
  Label,          // plain text
  Panel,          // a caption in a 3D bevel, centred
  Image,          // a picture, from `image`
  Frame,          // a group box, for the rows that name it as their parent
  List,           // PickList
  Box,            // a one-line text box
  Option,         // a radio button
  Check,          // a check box
  Button,         // CommandButton
  PictureButton,  // PictureButton: `icon` above the caption
};

// A classic face by name; no face keeps the window's font.
struct ControlFont {
  const char* face = nullptr;
  double points = 0;
  bool bold = false;
};

// The window's member (or array element) that is to hold a control. The type of
// the member must be that of the control the row makes, or a base of it.
class ControlSlot {
 public:
  ControlSlot() = default;
  // Implicit, so that a row reads `.into = List1`.
  template <typename T>
  ControlSlot(T*& member)
      : member_(&member),
        fill_([](void* slot, QWidget* control) { *static_cast<T**>(slot) = qobject_cast<T*>(control); }) {}

  void fill(QWidget* control) const {
    if (fill_) fill_(member_, control);
  }

 private:
  void* member_ = nullptr;
  void (*fill_)(void*, QWidget*) = nullptr;
};

struct ControlSpec {
  const char* name = nullptr;  // the object name; none for a caption nobody looks up
  ControlKind kind = ControlKind::Label;
  const char* caption = "";              // UTF-8
  const char* accessibleName = nullptr;  // for a value panel, what the value is
  TwipsRect place = {};
  ControlSlot into = {};
  const char* parent = nullptr;  // a Frame made earlier in the table; the client otherwise
  ControlFont font = {};
  Qt::Alignment alignment = {};  // none: the kind's own
  Bevel bevel = Bevel::Raised;   // panels
  int lineWidth = 1;             // panels
  bool wordWrap = false;         // labels and panels
  bool navy = false;             // text in the classic navy
  bool value = false;            // a panel that shows a value (MarkAsValue)
  bool readOnly = false;         // boxes
  bool checked = false;          // options and check boxes
  bool fitCaption = false;       // widened when the caption would not fit
  bool isDefault = false;        // buttons: Enter presses it in a dialog
  std::optional<bool> autoDefault = std::nullopt;  // buttons; none leaves Qt's choice
  int index = -1;                // an element of a control array: its "Index" property
  const char* buddy = nullptr;   // labels: the control the caption stands for
  QPixmap (*image)() = nullptr;  // images
  Picture icon = Picture::Add;   // picture buttons
};

// Makes the rows' controls on `client`, each placed in twips of its parent.
void BuildControls(QWidget* client, std::span<const ControlSpec> table);

}  // namespace stw
