// The yardstick of the on-screen command benchmark (commands.sh): for each
// command of the program, the least a Qt Widgets program does to show the same
// thing. A main window of a list of as many lines as the program has runs (5000 unless told), rebuilt in place by Delete and
// Save Entry; windows of as many controls as the entry, statistics and run
// frequency windows; a bare QtCharts view of the same points as each graph; a
// page of 19 painted lines; the export and the import through Qt's own file
// dialog; for Run Details, a window the size of the program's showing one
// QtCharts view of the recording's points, read from its file. Every window sits in the top left corner, away from the program's,
// which centre themselves, and every button the benchmark clicks is where the
// program has its own, inside a window of the same size.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QFile>
#include <QDateTime>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QPoint kCorner(0, 0);

// The run of line i, as bench/commands.sh writes its log.
struct Run {
  int minutes, miles, tenths;
};
Run RunOf(int i) { return {20 + i % 70, 2 + i % 12, i % 10}; }

QString LineOf(int i) { return QStringLiteral("%1,January , 15, 1995,T").arg(i); }

QPushButton* ButtonAt(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(x, y, w, h);
  return button;
}

// A key that runs its command at once. A button's own mnemonic would animate a
// press and run the command 100 ms later, which the program's buttons do not.
template <typename F>
void Shortcut(QWidget* window, const char* keys, F command) {
  QObject::connect(new QShortcut(QKeySequence(QString::fromLatin1(keys)), window), &QShortcut::activated, window,
                   command);
}

void Place(QWidget* window, int width, int height) {
  window->setFixedSize(width, height);
  window->move(kCorner);
}

// A line box whose Enter moves on, as the entry window's boxes do.
class ChainBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  QWidget* next = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && next) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

class Bare : public QMainWindow {
 public:
  Bare(int count, QString recording) : recording_(std::move(recording)) {
    setWindowTitle(QStringLiteral("Bare Commands"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Import Runs")), &QAction::triggered, this, [this] { import(); });
    connect(file->addAction(QStringLiteral("&Export Runs")), &QAction::triggered, this, [this] { exportRuns(); });
    auto* client = new QWidget(this);
    setCentralWidget(client);
    list_ = new QListWidget(client);
    list_->setUniformItemSizes(true);
    list_->setGeometry(10, 30, 250, 230);
    for (int i = 1; i <= count; ++i) lines_.append(LineOf(i));
    list_->addItems(lines_);
    const char* captions[] = {"Add", "Edit", "Delete", "Statistics", "Graphs", "View File", "Health", "Exit"};
    for (int k = 0; k < 8; ++k)
      ButtonAt(client, QString::fromLatin1(captions[k]), 280 + k % 2 * 85, 20 + k / 2 * 68, 81, 61);
    Shortcut(this, "Alt+A", [this] { add(); });
    Shortcut(this, "Alt+D", [this] { deleteRun(); });
    Shortcut(this, "Alt+S", [this] { statistics(); });
    Shortcut(this, "Alt+G", [this] { graphs(); });
    Shortcut(this, "Alt+V", [this] { viewFile(); });
    Shortcut(this, "Ctrl+D", [this] { details(); });
    new QLabel(QStringLiteral("Select a run, then choose a command."), client);
    Place(this, 471, 338);
    makeAdd();
    makeStatistics();
  }

 private:
  // The list shown anew from its lines, in the same view.
  void relist() {
    list_->clear();
    list_->addItems(lines_);
  }

  void makeAdd() {
    add_ = std::make_unique<QDialog>();
    add_->setWindowTitle(QStringLiteral("Bare Add"));
    // As many pick lists, boxes, labels and buttons as the entry window.
    const int picks[] = {12, 31, 101, 100, 10, 300, 60};
    for (int k = 0; k < 7; ++k) {
      auto* pick = new QListWidget(add_.get());
      for (int v = 0; v < picks[k]; ++v) pick->addItem(QString::number(v));
      pick->setGeometry(10 + k * 62, 40, 56, 100);
      pick->setFocusPolicy(Qt::NoFocus);
    }
    ChainBox* previous = nullptr;
    for (int k = 0; k < 8; ++k) {
      auto* box = new ChainBox(add_.get());
      box->setGeometry(k < 7 ? 10 + k * 62 : 10, k < 7 ? 150 : 220, k < 7 ? 56 : 430, 24);
      if (previous) previous->next = box;
      previous = box;
      boxes_.push_back(box);
    }
    auto* number = new QLineEdit(add_.get());
    number->setGeometry(420, 185, 50, 24);
    number->setFocusPolicy(Qt::NoFocus);
    for (int k = 0; k < 13; ++k) new QLabel(QStringLiteral("Label"), add_.get());
    (new QRadioButton(QStringLiteral("RACE"), add_.get()))->setGeometry(140, 185, 70, 20);
    (new QRadioButton(QStringLiteral("TRAINING"), add_.get()))->setGeometry(210, 185, 90, 20);
    const char* quick[] = {"Today", "Yesterday", "Two Days Ago", "1 mile", "5K", "10K", "Half", "Full"};
    for (int k = 0; k < 8; ++k) {
      QPushButton* b = ButtonAt(add_.get(), QString::fromLatin1(quick[k]), 78 + k * 48, 263, 46, 32);
      b->setFocusPolicy(Qt::NoFocus);
    }
    ButtonAt(add_.get(), QStringLiteral("View Statistics"), 4, 300, 150, 43)->setFocusPolicy(Qt::NoFocus);
    QPushButton* cancel = ButtonAt(add_.get(), QStringLiteral("Cancel"), 192, 297, 118, 43);
    QPushButton* save = ButtonAt(add_.get(), QStringLiteral("Save Entry"), 312, 297, 173, 43);
    previous->next = save;
    connect(cancel, &QPushButton::clicked, this, [this] { returnFrom(add_.get()); });
    connect(save, &QPushButton::clicked, this, [this] { saveEntry(); });
    add_->setFixedSize(490, 345);
  }

  void add() {
    for (QLineEdit* box : boxes_) box->clear();
    add_->move(kCorner);
    boxes_.front()->setFocus();
    switchTo(add_.get());
  }

  void saveEntry() {
    const bool first = boxes_[2]->text().toInt() < 1990;
    if (lines_.size() >= 5000) lines_.removeLast();
    if (first)
      lines_.prepend(LineOf(0));
    else
      lines_.append(LineOf(static_cast<int>(lines_.size()) + 1));
    relist();
    returnFrom(add_.get());
  }

  // The next window is shown before the one it replaces is hidden, as the
  // program does.
  void switchTo(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    hide();
  }

  void returnFrom(QWidget* window) {
    show();
    raise();
    activateWindow();
    window->hide();
  }

  void deleteRun() {
    const int row = list_->currentRow();
    if (row < 0 || !list_->currentItem()->isSelected()) return;
    QDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Bare Delete a Run"));
    new QLabel(QStringLiteral("Are you sure you want to delete this entry?"), &ask);
    QPushButton* yes = ButtonAt(&ask, QStringLiteral("Yes"), 88, 56, 97, 33);
    QPushButton* no = ButtonAt(&ask, QStringLiteral("No"), 224, 56, 97, 33);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, &ask, &QDialog::accept);
    connect(no, &QPushButton::clicked, &ask, &QDialog::reject);
    ask.move(kCorner);
    if (ask.exec() != QDialog::Accepted) return;
    lines_.removeAt(row);
    relist();
  }

  void makeStatistics() {
    stats_ = std::make_unique<QWidget>();
    stats_->setWindowTitle(QStringLiteral("Bare Statistics"));
    for (int k = 0; k < 24; ++k) {
      (new QLabel(QStringLiteral("This Month"), stats_.get()))->setGeometry(10 + k / 8 * 175, 10 + k % 8 * 40, 70, 20);
      auto* value = new QLineEdit(stats_.get());
      value->setReadOnly(true);
      value->setGeometry(85 + k / 8 * 175, 10 + k % 8 * 40, 90, 22);
      values_.push_back(value);
    }
    for (int k = 0; k < 6; ++k) new QLabel(QStringLiteral("HEADING"), stats_.get());
    QPushButton* more = ButtonAt(stats_.get(), QStringLiteral("More"), 20, 316, 90, 26);
    QPushButton* done = ButtonAt(stats_.get(), QStringLiteral("Continue"), 427, 316, 90, 26);
    connect(more, &QPushButton::clicked, this, [this] { frequency(); });
    connect(done, &QPushButton::clicked, this, [this] { returnFrom(stats_.get()); });
    Place(stats_.get(), 536, 347);
  }

  void statistics() {
    // The figures over every line, as the statistics are over every run.
    double miles = 0, minutes = 0;
    for (int i = 1; i <= lines_.size(); ++i) {
      Run run = RunOf(i);
      miles += run.miles + run.tenths / 10.0;
      minutes += run.minutes;
    }
    for (int k = 0; k < static_cast<int>(values_.size()); ++k)
      values_[static_cast<std::size_t>(k)]->setText(QString::number(k % 2 ? miles : minutes / (k + 1)));
    switchTo(stats_.get());
  }

  void frequency() {
    QDialog more(stats_.get());
    more.setWindowTitle(QStringLiteral("Bare Frequency"));
    for (int k = 0; k < 4; ++k) {
      (new QLabel(QStringLiteral("You have run"), &more))->setGeometry(8, 14 + k * 40, 75, 20);
      (new QLineEdit(QString::number(k * 7), &more))->setGeometry(84, 12 + k * 40, 36, 22);
      (new QLabel(QStringLiteral("days!"), &more))->setGeometry(130, 14 + k * 40, 120, 20);
    }
    QPushButton* done = ButtonAt(&more, QStringLiteral("Continue"), 288, 320, 121, 49);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, &more, &QDialog::accept);
    more.setFixedSize(432, 377);
    more.move(kCorner);
    more.exec();
  }

  // A chart of SETS series of POINTS points each, as the graph window draws one.
  void plot(int sets, int points) {
    QChart* chart = chartView_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
      chart->removeAxis(axis);
      delete axis;
    }
    for (int s = 0; s < sets; ++s) {
      auto* series = new QLineSeries;
      QList<QPointF> values;
      values.reserve(points);
      for (int i = 1; i <= points; ++i) {
        Run run = RunOf(i);
        values.append(QPointF(i, (run.miles + run.tenths / 10.0) * (s + 1)));
      }
      series->replace(values);
      series->setName(QStringLiteral("Distance"));
      chart->addSeries(series);
    }
    chart->setTitle(QStringLiteral("Runs by Distance"));
    chart->createDefaultAxes();
  }

  void graphs() {
    graphs_ = std::make_unique<QMainWindow>();
    graphs_->setWindowTitle(QStringLiteral("Bare Graphs"));
    QMenu* options = graphs_->menuBar()->addMenu(QStringLiteral("&Options"));
    connect(options->addAction(QStringLiteral("&Graph Type")), &QAction::triggered, this, [this] { graphOptions(); });
    connect(options->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, [this] {
      returnFrom(graphs_.get());
      graphs_.release()->deleteLater();
    });
    chartView_ = new QChartView(new QChart);
    graphs_->setCentralWidget(chartView_);
    plot(1, static_cast<int>(lines_.size()));
    Place(graphs_.get(), 566, 333);
    switchTo(graphs_.get());
  }

  void graphOptions() {
    QDialog options(graphs_.get());
    options.setWindowTitle(QStringLiteral("Bare Graph Options"));
    const char* captions[] = {"Distance", "Time", "Pace", "Time && Pace", "Projected Times",
                              "Calories", "Run Frequency", "Weight", "Pulse"};
    // Series and points of each graph: two for time and pace, five projected
    // distances, the 40 readings of the sample health log.
    const int sets[] = {1, 1, 1, 2, 5, 0, 1, 1, 1};
    for (int k = 0; k < 9; ++k) {
      QPushButton* b = ButtonAt(&options, QString::fromLatin1(captions[k]), 20, 8 + 32 * k, 113, 33);
      connect(b, &QPushButton::clicked, &options, [this, &options, k, sets] {
        options.accept();
        if (sets[k] == 0) return;
        plot(sets[k], k >= 7 ? 40 : static_cast<int>(lines_.size()) - (k == 6 ? 1 : 0));
      });
    }
    ButtonAt(&options, QStringLiteral("Cancel"), 164, 256, 113, 41);
    options.setFixedSize(321, 303);
    options.move(kCorner);
    options.exec();
  }

  // Nineteen lines of the log a page, painted as the run list preview paints its page.
  class Page : public QWidget {
   public:
    const QStringList* lines = nullptr;
    int page = 0;

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      painter.fillRect(rect(), palette().window());
      for (int k = 0; k < 19; ++k) {
        const qsizetype i = page * 19 + k;
        if (i >= lines->size()) break;
        painter.drawText(10, 70 + k * 13, lines->at(i));
      }
    }
  };

  void viewFile() {
    if (!page_) {
      page_ = std::make_unique<Page>();
      page_->lines = &lines_;
      page_->setWindowTitle(QStringLiteral("Bare Run List"));
      ButtonAt(page_.get(), QStringLiteral("Previous Page"), 120, 296, 105, 25);
      ButtonAt(page_.get(), QStringLiteral("Next Page"), 232, 296, 105, 25);
      ButtonAt(page_.get(), QStringLiteral("Cancel"), 360, 296, 105, 25);
      Shortcut(page_.get(), "Alt+P", [this] {
        page_->page = std::max(0, page_->page - 1);
        page_->update();
      });
      Shortcut(page_.get(), "Alt+N", [this] {
        ++page_->page;
        page_->update();
      });
      Shortcut(page_.get(), "Alt+C", [this] { returnFrom(page_.get()); });
      Place(page_.get(), 536, 347);
    }
    page_->page = 0;
    switchTo(page_.get());
  }

  void exportRuns() {
    QFileDialog dialog(this, QStringLiteral("Bare Export"), QStringLiteral("Runs.csv"),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.move(kCorner);
    if (dialog.exec() != QDialog::Accepted) return;
    QSaveFile file(dialog.selectedFiles().value(0));
    if (!file.open(QIODevice::WriteOnly)) return;
    QByteArray csv;
    for (int i = 1; i <= lines_.size(); ++i) {
      Run run = RunOf(i);
      csv += QStringLiteral("%1,1995-01-15,%2,%3.%4,Easy run\r\n").arg(i).arg(run.minutes).arg(run.miles).arg(run.tenths)
                 .toLatin1();
    }
    file.write(csv);
    file.commit();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Bare Exported"),
                    QStringLiteral("%1 runs were exported.").arg(lines_.size()), QMessageBox::Ok, this);
    box.move(kCorner);
    box.exec();
  }

  void import() {
    QFileDialog dialog(this, QStringLiteral("Bare Import"), QString(), QStringLiteral("GPX files (*.gpx)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.move(kCorner);
    if (dialog.exec() != QDialog::Accepted) return;
    QDialog preview(this);
    preview.setWindowTitle(QStringLiteral("Bare Import Preview"));
    auto* table = new QTableWidget(0, 3, &preview);
    table->setGeometry(10, 10, 500, 300);
    // Each file read whole and its points counted, as a reader would walk them.
    for (const QString& path : dialog.selectedFiles()) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      QXmlStreamReader xml(&file);
      int points = 0;
      QString start;
      while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("trkpt")) ++points;
        if (start.isEmpty() && xml.name() == QLatin1String("time")) start = xml.readElementText();
      }
      const int row = table->rowCount();
      table->insertRow(row);
      table->setItem(row, 0, new QTableWidgetItem(path));
      table->setItem(row, 1, new QTableWidgetItem(start));
      table->setItem(row, 2, new QTableWidgetItem(QString::number(points)));
    }
    preview.resize(520, 360);
    preview.move(kCorner);
    preview.exec();
  }

  // Every point's elevation against its time, as the recording has them.
  void details() {
    QList<QPointF> points;
    QFile file(recording_);
    if (file.open(QIODevice::ReadOnly)) {
      QXmlStreamReader xml(&file);
      double elevation = 0;
      QDateTime start;
      while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("ele")) elevation = xml.readElementText().toDouble();
        if (xml.name() == QLatin1String("time")) {
          const QDateTime at = QDateTime::fromString(xml.readElementText(), Qt::ISODate);
          if (!start.isValid()) start = at;
          points.append(QPointF(static_cast<double>(start.secsTo(at)), elevation));
        }
      }
    }
    details_ = std::make_unique<QWidget>();
    details_->setWindowTitle(QStringLiteral("Bare Run Details"));
    auto* series = new QLineSeries;
    series->replace(points);
    series->setName(QStringLiteral("Elevation"));
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Elevation"));
    chart->createDefaultAxes();
    auto* view = new QChartView(chart, details_.get());
    view->setGeometry(0, 0, 1100, 780);
    Shortcut(details_.get(), "Escape", [this] { details_.release()->deleteLater(); });
    Place(details_.get(), 1100, 780);
    details_->show();
    details_->raise();
    details_->activateWindow();
  }

  QString recording_;
  std::unique_ptr<QWidget> details_;
  QListWidget* list_ = nullptr;
  QStringList lines_;
  std::unique_ptr<QDialog> add_;
  std::vector<QLineEdit*> boxes_;
  std::unique_ptr<QWidget> stats_;
  std::vector<QLineEdit*> values_;
  std::unique_ptr<QMainWindow> graphs_;
  QChartView* chartView_ = nullptr;
  std::unique_ptr<Page> page_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // As many lines as the program has runs.
  Bare bare(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000,
            argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
  bare.show();
  return QApplication::exec();
}
