// Huge and odd names pasted into Edit1 on the real window: nothing crashes or
// freezes, Label1 holds exactly the greeting with the whole name, and the
// window answers the next key and click. The times are printed, not judged
// (the benchmarks judge them).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "forms/Unit1.h"
#include "tests/support/QtWindow.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using ui::qt::FromQ;
using ui::qt::ToQ;
using ui::testing::ShownText;

String Greeting(const QString& name) { return u"Здравствуй, " + FromQ(name) + u"! Как дела???"; }

class HugeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = ui::testing::StartMainWindow();
    ASSERT_NE(window, nullptr);
    edit = window->findChild<QLineEdit*>("Edit1");
    label = window->findChild<QLabel*>("Label1");
    ASSERT_TRUE(edit && label);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
  }
  void TearDown() override { ui::testing::StopMainWindow(); }

  // Pastes the text into Edit1 with Ctrl+V and lets the window paint; the time it took.
  double Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e9;
  }
  double Key(Qt::Key key) {
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e9;
  }
  // Label1 holds the greeting with exactly this name, shows it, and is as
  // wide as the text measures in its font. Names in scripts the design's
  // font lacks are drawn in fallback fonts, which Qt's integer and
  // fractional metrics put a few pixels apart: for them the width need only
  // be the text's, not a part of it or an overflowed number.
  void ExpectGreets(const QString& name, bool fallbackFonts = false) {
    ASSERT_EQ(edit->text().size(), name.size()) << "the field lost part of the name";
    EXPECT_TRUE(edit->text() == name);
    String expected = Greeting(name);
    ASSERT_EQ(Form1->Label1->Caption().size(), expected.size());
    EXPECT_TRUE(Form1->Label1->Caption() == expected);
    EXPECT_TRUE(ShownText(label) == ToQ(expected));
    const double width = Width(label->font(), ToQ(expected));
    const double tolerance =
        fallbackFonts ? 2 + width / 5 : 1 + static_cast<double>(expected.size()) / 200;
    EXPECT_NEAR(Form1->Label1->Width(), width, tolerance) << "the label's measured width";
    EXPECT_EQ(label->width(), Form1->Label1->Width());
  }
  // The width of a line as Qt shapes it; a long line, whose width would
  // overflow Qt's fixed-point arithmetic in one piece, as the sum of pieces
  // that end after a space.
  static double Width(const QFont& font, const QString& text) {
    QFontMetricsF metrics(font);
    if (text.size() < 100000) return metrics.horizontalAdvance(text);
    double width = 0;
    for (qsizetype start = 0; start < text.size();) {
      qsizetype end = text.indexOf(QLatin1Char(' '), start + 1000);
      end = end < 0 ? text.size() : end + 1;
      width += metrics.horizontalAdvance(text.mid(start, end - start));
      start = end;
    }
    return width;
  }

  QWidget* window = nullptr;
  QLineEdit* edit = nullptr;
  QLabel* label = nullptr;
};

// A name of the given size in UTF-16 units: Latin, Cyrillic, spaces and a
// percent sign, no "&" (which the label would not show).
QString BigName(qsizetype size) {
  const QString piece = QString::fromUtf8("Вася Pupkin 100% Жёлтый ");
  QString name;
  name.reserve(size);
  while (name.size() < size) name += piece;
  name.truncate(size);
  return name;
}

// Qt's line edit keeps only 32,767 characters unless told otherwise: a
// paste cut there would show as a name shorter than the one pasted.
TEST_F(HugeInputTest, MegabyteNamesArePastedWholeAndTheWindowAnswers) {
  for (qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
    SCOPED_TRACE(size);
    QString name = BigName(size);
    edit->clear();
    double paste = Paste(name);
    ExpectGreets(name);
    // The window still answers: a key edits the huge name, a click replaces it.
    double backspace = Key(Qt::Key_Backspace);
    name.chop(1);
    ExpectGreets(name);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    double click = timer.nsecsElapsed() / 1e9;
    EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
    std::printf("name of %lld UTF-16 units: paste %.2f s, Backspace %.2f s, Button1 %.2f s\n",
                static_cast<long long>(size), paste, backspace, click);
    QTest::mouseClick(edit, Qt::LeftButton);
  }
}

TEST_F(HugeInputTest, OddNamesAreGreetedExactly) {
  struct Row {
    const char* what;
    QString name;
  } rows[] = {
      {"control characters", QString::fromUtf8("a\x01\x02\x1b[31m\x7f\tb")},
      {"a NUL inside", QString::fromUtf16(u"Ва\u0000ся", 5)},
      {"right-to-left", QString::fromUtf8("שלום עולם مرحبا")},
      {"right-to-left mark and override", QString::fromUtf16(u"x\u200Fy\u202Ez\u202C")},
      {"combining marks", QString::fromUtf16(u"e\u0301\u0302\u0303 И\u0306 Z\u0336\u0337\u0338")},
      {"emoji and a lone surrogate",
       QString::fromUtf16(u"😀👨‍👩‍👧 🇷🇺 ") + QChar(0xD83D)},
      {"only spaces", QStringLiteral("   ")},
      {"percent directives", QStringLiteral("%s %d %% %n %x %1")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    edit->clear();
    Paste(row.name);
    ExpectGreets(row.name, true);
    Key(Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    ExpectGreets(row.name + QLatin1Char('a'), true);
  }
}

// The address space the process has mapped now.
rlim_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// With the address space limited to 300 MB more than the window uses, a
// paste of 8 million characters (which the field would need some 400 MB
// for) is refused with the error box: the field, the core and the label
// keep the name they had, and the window answers a small paste after it.
TEST_F(HugeInputTest, APasteTooLargeForMemoryIsRefusedWithTheBox) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator aborts where memory runs out";
  for (QChar ch : QString::fromUtf8("Вася"))
    QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(ch.toUpper().unicode()),
                        QString(ch), Qt::NoModifier);
  const QString greeting = ShownText(label);
  QApplication::clipboard()->setText(QString(8'000'000, QLatin1Char('x')));
  ui::testing::BoxCatcher catcher;
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &unlimited), 0);
  rlimit limited = unlimited;
  limited.rlim_cur = MappedBytes() + (rlim_t{300} << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  const bool shown = catcher.WaitFor(1);
  setrlimit(RLIMIT_AS, &unlimited);
  ASSERT_TRUE(shown) << "no error box";
  EXPECT_EQ(catcher.boxes[0], "Тарвелон|Недостаточно памяти.");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Вася"));
  EXPECT_EQ(Form1->Edit1->Text(), u"Вася");
  EXPECT_EQ(ShownText(label), greeting);
  Paste(QStringLiteral(" Пупкин"));
  EXPECT_EQ(Form1->Edit1->Text(), u"Вася Пупкин");
}

}  // namespace
