// The yardstick for Tarvelon's start-up, memory and input figures: the same
// window written directly against Qt Widgets, with no component library and
// no window definition. Every widget is made in code at the place Tarvelon's
// window puts it, in the same style and fonts, and one handler sets a label's
// text. With "--print-layout" it prints where each widget stands in the window,
// which the benchmark script uses to aim its clicks.
//
// Built with BENCH_DEFAULT_FONTS and BENCH_DEFAULT_STYLE (the "plain" target),
// it is the plain Qt window: the same widgets at the same places in Qt's own
// default fonts and style, which shows what the faithful fonts and the
// classic style cost at start-up.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

bool bitmapFace = false;

// 8 points in the bitmap face where it is installed; other sizes in the
// metric stand-in, sized in pixels as Tarvelon sizes them.
QFont Font(int pixels, bool bold = false) {
  QFont font;
#ifdef BENCH_DEFAULT_FONTS
  (void)pixels;
  (void)bold;
  return font;
#endif
  if (pixels == 11 && !bold && bitmapFace) {
    font = QFont(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoFontMerging);
  } else {
    font = QFont(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
  }
  font.setBold(bold);
  return font;
}

template <class W>
W* Place(W* w, const char* name, int x, int y, int width, int height) {
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(x, y, width, height);
  return w;
}

void Style(QWidget* w, const QFont& font, const QColor& text) {
#ifndef BENCH_DEFAULT_FONTS
  w->setFont(font);
#else
  (void)font;
#endif
  QPalette p = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, text);
  w->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text,
                  const QFont& font, const QColor& color) {
  auto* label = Place(new QLabel(text, parent), name, x, y, 10, 10);
  label->setTextFormat(Qt::PlainText);
  Style(label, font, color);
  label->adjustSize();
  return label;
}

void PrintGeometry(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    QPoint at = w->mapTo(window, QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", qPrintable(w->objectName()), at.x(), at.y(), w->width(),
                w->height());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool geometry = argc > 1 && std::strcmp(argv[1], "--print-layout") == 0;
  // Qt reads options of its own from the command line; it is given none.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
#ifndef BENCH_DEFAULT_STYLE
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
#endif
#ifndef BENCH_DEFAULT_FONTS
  const char* face = BENCH_BITMAP_FACE;
  bitmapFace = QFile::exists(face) && QFontDatabase::addApplicationFont(face) >= 0;
#endif

  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  const QColor red(255, 0, 0), black(0, 0, 0), fuchsia(255, 0, 255), teal(0, 128, 128),
      purple(128, 0, 128);

  QWidget window;
  window.setObjectName(QStringLiteral("Form1"));
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowMinimizeButtonHint);
  window.setWindowTitle(QString::fromUtf8("Тарвелон"));
#ifndef BENCH_DEFAULT_FONTS
  window.setFont(Font(11));
#endif
  window.setFixedSize(730, 441);

  auto* pages = Place(new QTabWidget(&window), "PageControl1", 24, 24, 681, 393);
  auto* page1 = new QWidget;
  page1->setObjectName(QStringLiteral("TabSheet1"));
  page1->setAutoFillBackground(true);
  auto* page2 = new QWidget;
  page2->setObjectName(QStringLiteral("TabSheet2"));
  page2->setAutoFillBackground(true);
  pages->addTab(page1, QString::fromUtf8("Вкладка 1"));
  pages->addTab(page2, QString::fromUtf8("Вкладка 2"));

  MakeLabel(page1, "Label2", 8, 64, QString::fromUtf8("Введи имя в текстовое поле:"), Font(19),
            red);
  QLabel* label1 = MakeLabel(page1, "Label1", 168, 8, QString::fromUtf8("Нажми слева на кнопку!"),
                             Font(19, true), black);
  MakeLabel(page1, "Label3", 8, 136, QString::fromUtf8("Выбери фон из раскрывающего списка:"),
            Font(19), red);
  MakeLabel(page1, "Label4", 8, 208, QString::fromUtf8("Размер:         Положение:"), Font(19),
            red);
  MakeLabel(
      page1, "Label5", 128, 272,
      QString::fromUtf8("Левее") + QString(56, QLatin1Char(' ')) + QString::fromUtf8("Правее"),
      Font(11), windowText);

  auto* edit1 = Place(new QLineEdit(page1), "Edit1", 8, 88, 289, 32);
  Style(edit1, Font(19), fuchsia);
  // A bare field that takes a long pasted name whole, as Tarvelon's does, so
  // that both hold the same text in the name-length runs.
  edit1->setMaxLength(INT_MAX);
  auto* button1 =
      Place(new QPushButton(QString::fromUtf8("Нажми"), page1), "Button1", 8, 8, 121, 33);
  Style(button1, Font(19), windowText);

  auto* combo = Place(new QComboBox(page1), "ComboBox1", 8, 160, 289, 28);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : {"Прозрачный", "Черный", "Травяной", "Розовый", "Синий"})
    combo->addItem(QString::fromUtf8(item));
  combo->setCurrentIndex(0);
  Style(combo, Font(16, true), teal);

  auto* slider = Place(new QSlider(Qt::Horizontal, page1), "TrackBar1", 128, 240, 241, 33);
  slider->setRange(0, 50);
  slider->setValue(18);
  slider->setSingleStep(1);
  slider->setPageStep(2);
  slider->setTickInterval(1);
  slider->setTickPosition(QSlider::TicksBelow);

  auto* lock = Place(new QCheckBox(QString::fromUtf8("Заблокировать всё"), page1), "CheckBox2", 400,
                     104, 209, 25);
  Style(lock, Font(19), windowText);

  auto* group = Place(new QGroupBox(QString::fromUtf8("Выбери цвет текста:"), page1), "GroupBox1",
                      400, 144, 257, 137);
  Style(group, Font(19), windowText);
  Place(new QRadioButton(QString::fromUtf8("Белый"), group), "RadioButton1", 16, 40, 201, 17);
  Place(new QRadioButton(QString::fromUtf8("Желтый"), group), "RadioButton2", 16, 72, 201, 17);
  Place(new QRadioButton(QString::fromUtf8("Черный"), group), "RadioButton3", 16, 104, 201, 17)
      ->setChecked(true);

  auto* edit2 = Place(new QLineEdit(QStringLiteral("14"), page1), "Edit2", 8, 240, 57, 32);
  Style(edit2, Font(19), windowText);
  auto* spin = Place(new QWidget(page1), "UpDown1", 65, 240, 16, 32);
  for (auto arrow : {Qt::UpArrow, Qt::DownArrow}) {
    auto* b = new QToolButton(spin);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(0, arrow == Qt::UpArrow ? 0 : 16, 16, 16);
  }

  auto* check =
      Place(new QCheckBox(QString::fromUtf8("Внизу/вверху"), page1), "CheckBox1", 400, 72, 225, 25);
  Style(check, Font(19), windowText);

  MakeLabel(page2, "Label6", 64, 120, QString::fromUtf8("А здесь элементов управления нет!!!"),
            Font(32), purple);
  MakeLabel(page2, "Label7", 384, 352,
            QString::fromUtf8("Программа для учеников. Автор: команда Тарвелон"), Font(11),
            windowText);
  Place(new QPushButton(QStringLiteral("OK"), page2), "Button2", 280, 168, 75, 25);

  QObject::connect(button1, &QPushButton::clicked, [label1] {
    label1->setText(QString::fromUtf8("Ты нажал на кнопку! Молодец!!!"));
    label1->adjustSize();
  });

  if (QScreen* screen = QApplication::primaryScreen()) {
    QRect s = screen->geometry();
    window.move(std::max(0, (s.width() - window.frameGeometry().width()) / 2),
                std::max(0, (s.height() - window.frameGeometry().height()) / 2));
  }
  window.show();
  if (geometry)
    QTimer::singleShot(0, [&window] {
      PrintGeometry(&window);
      QApplication::quit();
    });
  return QApplication::exec();
}
