// The classic look on a dark desktop: every window drawn under a dark palette and
// a style that pads its boxes more than the classic ones, every text checked
// against what is behind it and for room to show whole.

#include "app/forms.h"
#include "entry/addrunwindow.h"
#include "entry/confirmdeletewindow.h"
#include "entry/editrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "graphs/graphoptionswindow.h"
#include "graphs/graphwindow.h"
#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "main/titlewindow.h"
#include "platform/look.h"
#include "shell/aboutwindow.h"
#include "stats/morestatisticswindow.h"
#include "stats/recordswindow.h"
#include "stats/shoeswindow.h"
#include "stats/runlistpagewindow.h"
#include "stats/statisticswindow.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace stw::test {
namespace {

// Three runs whose average distance, unrounded, is the widest value the
// statistics show: " 3.06666666666667 mi.".
const std::string kLog =
    "1,\"March \",1,1995,25,30,3,0,\"Easy\",\"T\"\r\n"
    "2,\"March \",3,1995,26,0,3,1,\"Hills\",\"R\"\r\n"
    "3,\"March \",5,1995,27,5,3,1,\"\",\"T\"\r\n";

// A dark desktop's palette: light texts on near-black.
QPalette DarkPalette() {
  const QColor light(230, 230, 230);
  const QColor dark(40, 40, 40);
  QPalette palette(light, QColor(60, 60, 60), QColor(90, 90, 90), QColor(20, 20, 20), QColor(50, 50, 50), light,
                   Qt::white, QColor(30, 30, 30), dark);
  palette.setColor(QPalette::Highlight, QColor(60, 120, 200));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(150, 150, 150));
  return palette;
}

// Pads its boxes' text 8 pixels in from each side, as some desktop styles do.
class PaddedStyle : public QProxyStyle {
 public:
  PaddedStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_LineEditContents) return option->rect.adjusted(8, 2, -8, -2);
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

// Paints its push buttons dark whatever the palette says, as a dark theme's style does.
class DarkButtonStyle : public QProxyStyle {
 public:
  DarkButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_PushButtonBevel) {
      painter->fillRect(option->rect, QColor(40, 40, 40));
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

double Luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the darkest and the lightest pixel in the area of a picture.
double PixelContrast(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  if (inside.isEmpty()) return 0;
  double darkest = 2, lightest = -1;
  QColor dark, light;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const double l = Luminance(c);
      if (l < darkest) darkest = l, dark = c;
      if (l > lightest) lightest = l, light = c;
    }
  return Contrast(dark, light);
}

QString Shown(QString text) {
  // A caption's '&' marks its access key and takes no room; "&&" is one '&'.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// One text of a window: where it is drawn, in what colours, and the room it has.
struct Text {
  QString control;
  QString text;
  QRect area;          // in the window's picture
  QColor foreground;   // from the control's palette
  QColor background;
  bool enabled = true;
  int width = 0;       // the text's width by its font
  int room = -1;       // the width it may take; -1 where a control wraps or scrolls on purpose
};

QRect InWindow(const QWidget* control, const QRect& rect) {
  return QRect(control->mapTo(control->window(), rect.topLeft()), rect.size());
}

QColor Role(const QWidget* w, QPalette::ColorRole role) {
  return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
}

std::vector<Text> TextsOf(QWidget* window) {
  std::vector<Text> texts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    const QFontMetrics fm(w->font());
    Text t;
    t.control = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    t.enabled = w->isEnabled();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      t.text = Shown(label->text());
      t.width = fm.horizontalAdvance(t.text);
      const QRect contents = label->contentsRect();
      if (label->wordWrap()) {
        t.area = contents;
      } else {
        t.room = contents.width();
        t.area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), QSize(t.width, fm.height()),
                                     contents)
                     .intersected(contents);
      }
      t.foreground = Role(label, label->foregroundRole());
      t.background = Role(label, label->backgroundRole());
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      if (box->text().isEmpty()) continue;
      t.text = box->text();
      t.width = fm.horizontalAdvance(t.text);
      QStyleOptionFrame option;
      option.initFrom(box);
      option.rect = box->rect();
      option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
      const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
      const QMargins margins = box->textMargins();
      // The box keeps 2 pixels clear inside its contents on either side.
      t.room = contents.width() - margins.left() - margins.right() - 4;
      t.area = QRect(contents.left() + 2, contents.center().y() - fm.height() / 2, contents.width() - 4, fm.height());
      t.foreground = Role(box, QPalette::Text);
      t.background = Role(box, QPalette::Base);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      t.text = Shown(button->text());
      t.width = fm.horizontalAdvance(t.text);
      if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                : QStyle::SE_RadioButtonContents;
        t.area = button->style()->subElementRect(element, &option, button);
        t.foreground = Role(button, QPalette::WindowText);
        t.background = Role(button, QPalette::Window);
      } else if (button->icon().isNull()) {
        t.area = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(t.width, fm.height()), button->rect());
        t.foreground = Role(button, QPalette::ButtonText);
        t.background = Role(button, QPalette::Button);
      } else {
        // Picture buttons write their caption along the bottom, under the picture.
        const QRect area = button->rect().adjusted(3, 3, -3, -3);
        t.area = QRect(area.left(), area.bottom() - fm.height() - 4, area.width(), fm.height());
        t.foreground = Role(button, QPalette::ButtonText);
        t.background = Role(button, QPalette::Button);
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      t.text = Shown(group->title());
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel;
      option.textAlignment = group->alignment();
      t.area = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      t.foreground = Role(group, QPalette::WindowText);
      t.background = Role(group, QPalette::Window);
    } else if (auto* list = qobject_cast<QListView*>(w)) {
      if (list->model()->rowCount() == 0) continue;
      t.text = list->model()->index(0, 0).data().toString();
      t.area = QRect(list->viewport()->mapTo(list, QPoint()), list->viewport()->size());
      t.foreground = Role(list, QPalette::Text);
      t.background = Role(list, QPalette::Base);
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      for (QAction* action : bar->actions()) {
        Text item;
        item.control = t.control;
        item.text = Shown(action->text());
        item.area = InWindow(bar, bar->actionGeometry(action).adjusted(2, 2, -2, -2));
        item.foreground = Role(bar, QPalette::ButtonText);
        item.background = Role(bar, QPalette::Button);
        texts.push_back(item);
      }
      continue;
    } else if (auto* surface = qobject_cast<RunListSurface*>(w)) {
      // The run list page: its lines on the page's background.
      t.text = QStringLiteral("the page");
      t.foreground = Role(surface, QPalette::WindowText);
      t.background = Role(surface, QPalette::Window);
      t.area = surface->rect();
    } else {
      continue;
    }
    t.area = InWindow(w, t.area);
    texts.push_back(t);
  }
  return texts;
}

// The bar a text must clear: 4.5 : 1, or 2 : 1 for a control that cannot be used
// now, which needs less (the classic grey 128 on grey 192).
double Bar(const Text& t) { return t.enabled ? 4.5 : 2.0; }

class LookTest : public ProgramFixture {
 protected:
  void SetUp() override {
    previousPalette_ = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    QApplication::setStyle(new PaddedStyle);
    InstallProgramStyle();
    ProgramFixture::SetUp();
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallProgramStyle();
    QApplication::setPalette(previousPalette_);
  }

  // Every text of the window: clear of its background and shown whole.
  void check(QWidget* window) {
    const QString name = window->objectName();
    const QImage picture = window->grab().toImage();
    const std::vector<Text> texts = TextsOf(window);
    EXPECT_FALSE(texts.empty()) << name.toStdString();
    for (const Text& t : texts) {
      const std::string what = (name + QStringLiteral(" ") + t.control + QStringLiteral(" \"") + t.text +
                                QStringLiteral("\""))
                                   .toStdString();
      EXPECT_GE(Contrast(t.foreground, t.background), Bar(t))
          << what << ": " << t.foreground.name().toStdString() << " on " << t.background.name().toStdString();
      EXPECT_GE(PixelContrast(picture, t.area), Bar(t)) << what << " as drawn";
      if (t.room >= 0) {
        EXPECT_LE(t.width, t.room) << what << " is clipped";
      }
    }
  }

  QPalette previousPalette_;
};

TEST_F(LookTest, EveryWindowReadsOnADarkDesktop) {
  startWithRunLog(kLog);
  MainWindow& list = forms_->mainWindow();
  selectRun(2);
  forms_->statisticsWindow().fromMainWindow(3, &list);
  // Run frequency opens modal: looked at while it is up.
  bool frequencyShown = false;
  QTimer::singleShot(0, &forms_->moreStatisticsWindow(), [&] {
    frequencyShown = forms_->moreStatisticsWindow().isVisible();
    check(&forms_->moreStatisticsWindow());
    forms_->moreStatisticsWindow().reject();
  });
  forms_->moreStatisticsWindow().computeRunFrequency(2, 3);
  EXPECT_TRUE(frequencyShown);
  forms_->runListPageWindow().showRunListPreview(&list, 0, 3);
  forms_->recordsWindow().openFromMainWindow(&list);
  forms_->shoesWindow().openFromMainWindow(&list);
  AboutWindow about(&list);
  QWidget* windows[] = {&forms_->titleWindow(), &list,           &forms_->addRunWindow(),    &forms_->editRunWindow(),
                        &forms_->confirmDeleteWindow(), &forms_->incompleteDateWindow(), &forms_->statisticsWindow(),
                        &forms_->runListPageWindow(), &forms_->healthWindow(), &forms_->graphOptionsWindow(), &forms_->openGraphWindow(),
                        &forms_->recordsWindow(), &forms_->shoesWindow(), &about};
  for (QWidget* window : windows) check(window);
  // The widest value of all has its room.
  EXPECT_EQ(forms_->statisticsWindow().findChild<QLineEdit*>(QStringLiteral("Avedist"))->text(),
            QStringLiteral(" 3.06666666666667 mi."));

  // The menus, which are windows of their own.
  for (QWidget* window : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&forms_->runListPageWindow()),
                          static_cast<QWidget*>(forms_->graphWindow())})
    for (QMenu* menu : window->findChildren<QMenu*>()) {
      menu->adjustSize();
      const QImage picture = menu->grab().toImage();
      for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        const std::string what = (menu->title() + QStringLiteral(" › ") + Shown(action->text())).toStdString();
        const bool enabled = action->isEnabled();
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        const Text t{{}, {}, {}, {}, {}, enabled};
        EXPECT_GE(Contrast(menu->palette().color(group, QPalette::WindowText),
                           menu->palette().color(group, QPalette::Window)),
                  Bar(t))
            << what;
        EXPECT_GE(PixelContrast(picture, menu->actionGeometry(action).adjusted(4, 2, -4, -2)), Bar(t))
            << what << " as drawn";
      }
    }
}

// The windows laid out at one size keep it, and their frames offer no maximise button.
// The style a desktop or the user names is not the one the windows are drawn
// with: a theme's own button colours would meet the classic black captions.
TEST_F(LookTest, AThemeStyleThatPaintsItsOwnButtonsIsNotTheOneDrawn) {
  QApplication::setStyle(new DarkButtonStyle);
  InstallProgramStyle();
  startWithRunLog(kLog);
  forms_->statisticsWindow().fromMainWindow(3, &forms_->mainWindow());
  for (QPushButton* button : {forms_->statisticsWindow().moreButton, forms_->statisticsWindow().continueButton}) {
    const QImage picture = button->grab().toImage();
    // Inside the frame, above the caption: the button's own fill.
    const QColor fill = picture.pixelColor(picture.width() / 2, 4);
    EXPECT_GE(Contrast(fill, button->palette().color(QPalette::ButtonText)), 4.5)
        << button->objectName().toStdString() << " is filled with " << fill.name().toStdString();
  }
}

TEST_F(LookTest, FixedWindowsCannotBeMaximised) {
  startWithRunLog(kLog);
  AboutWindow about(&forms_->mainWindow());
  QWidget* windows[] = {&forms_->mainWindow(), &forms_->titleWindow(), &forms_->confirmDeleteWindow(), &forms_->incompleteDateWindow(),
                        &forms_->healthWindow(), &forms_->graphOptionsWindow(), &about};
  for (QWidget* window : windows) {
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << window->objectName().toStdString();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint) << window->objectName().toStdString();
    EXPECT_EQ(window->minimumWidth(), window->maximumWidth()) << window->objectName().toStdString();
  }
}

}  // namespace
}  // namespace stw::test
