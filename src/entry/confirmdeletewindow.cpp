/*
 * Asks whether a run may be deleted and writes the answer to a variable supplied at construction.
 * The two buttons end the dialog as accepted or rejected, and ask turns that result into 1 or 0.
 * The variable is held by reference, so it must outlive the window.
 */
#include "entry/confirmdeletewindow.h"

#include "entry/dialogparts.h"

#include <QLabel>
#include <QPushButton>

namespace stw {

ConfirmDeleteWindow::ConfirmDeleteWindow(QWidget* parent, std::optional<int>& deleteConfirmed)
    : QDialog(parent), deleteConfirmed_(deleteConfirmed) {
  setObjectName(QStringLiteral("DelWarn"));
  StyleWarningWindow(this, QStringLiteral("Stridewise - Delete a Run"));
  using enum ControlKind;
  const ControlSpec controls[] = {
      {.name = "Label1", .kind = Label, .caption = "Are you sure you want to delete this entry?",
       .place = {120, 240, 6132, 492}, .into = questionLabel, .font = kWarningFont, .navy = true},
      {.name = "Command1", .kind = Button, .caption = "Yes", .place = {1320, 840, 1452, 492}, .into = yesButton,
       .autoDefault = true},
      {.name = "Command2", .kind = Button, .caption = "No", .place = {3360, 840, 1452, 492}, .into = noButton,
       .autoDefault = true},
  };
  BuildControls(this, controls);
  setTabOrder(yesButton, noButton);
  connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(noButton, &QPushButton::clicked, this, &QDialog::reject);
  FixWarningWindow(this, 1800, 2505, 6360, 1725);
}

void ConfirmDeleteWindow::ask() {
  // The same dialog can be shown again, so the focus is put back on Yes wherever the last showing
  // left it.
  yesButton->setFocus(Qt::OtherFocusReason);
  // Escape and the close button reject, so only Yes confirms; every showing
  // gives a fresh answer.
  int answer = exec();
  deleteConfirmed_ = answer == QDialog::Accepted ? 1 : 0;
}

}  // namespace stw
