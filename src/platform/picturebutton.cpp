/*
 * Draws an empty push button through the style, then lays the picture and the caption over it in a
 * column, centred across the button.
 */
#include "platform/picturebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace stw {

PictureButton::PictureButton(const QIcon& picture, const QString& caption, QWidget* parent)
    : CommandButton(picture, caption, parent) {}

QSize PictureButton::sizeHint() const {
  QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
  // Paint takes back 6 of the 14 spare pixels as margins and shares the rest among three gaps. A
  // 32 pixel picture over 16 pixel text gives 62 high, an area of 56 and gaps of 8 / 3 = 2.
  return QSize(std::max(text.width(), iconSize().width()) + 12, iconSize().height() + text.height() + 14);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style would otherwise draw its own caption and icon side by side beneath ours.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect area = rect().adjusted(3, 3, -3, -3);
  int textHeight = fontMetrics().height();
  // Never negative: in a button too low for both, the caption follows the picture directly and may
  // run over the edge.
  int gap = std::max(0, (area.height() - iconSize().height() - textHeight) / 3);
  QRect picture(area.left() + (area.width() - iconSize().width()) / 2, area.top() + gap, iconSize().width(),
                iconSize().height());
  QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  icon().paint(&painter, picture, Qt::AlignCenter, mode);
  QRect caption(area.left(), picture.bottom() + 1 + gap, area.width(), textHeight);
  int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
  painter.drawItemText(caption, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace stw
