/*
 * Builds a warning with a single OK button once and shows it as often as it is asked for. warn
 * returns when the user has closed it and passes no answer back.
 */
#include "entry/incompletedatewindow.h"

#include "entry/dialogparts.h"

#include <QLabel>
#include <QPushButton>

namespace stw {

IncompleteDateWindow::IncompleteDateWindow() : QDialog(nullptr) {
  setObjectName(QStringLiteral("EmptyWarn"));
  StyleWarningWindow(this, QStringLiteral("Stridewise - Incomplete Date"));
  using enum ControlKind;
  const ControlSpec controls[] = {
      {.name = "Command1", .kind = Button, .caption = "OK", .place = {3000, 840, 1335, 495}, .into = okButton,
       .autoDefault = true},
      {.name = "Label1", .kind = Label, .caption = "Please fill in all necessary data to save record",
       .place = {780, 240, 5775, 375}, .into = messageLabel, .font = kWarningFont, .navy = true},
  };
  BuildControls(this, controls);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  FixWarningWindow(this, 1575, 2655, 7305, 1485);
}

// The window flags go along with the new parent, because setParent without them would turn the
// dialog into an embedded child widget.
void IncompleteDateWindow::warn(QWidget* opener) {
  // One warning serves both run windows, so it takes the parent of the one asking.
  if (parentWidget() != opener) setParent(opener, windowFlags());
  okButton->setFocus(Qt::OtherFocusReason);
  exec();
}

}  // namespace stw
