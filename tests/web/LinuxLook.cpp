// Writes what the Linux build shows at 96 dpi, for the browser page to be
// compared with: the window's client area on each page as a PNG, and the
// rectangle of every component's widget in the client area's coordinates.
//   linux_look OUTDIR   ->  OUTDIR/page1.png, page2.png, geometry.txt
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QWidget>

#include "tests/support/QtWindow.h"
#include "ui/core/TApplication.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::TApplication application;  // Application, gone before the toolkit
  QWidget* top = ui::testing::StartMainWindow();
  if (!top) return 1;
  const QString out = QString::fromLocal8Bit(argv[1]);
  auto* pages = top->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  QFile file(out + QStringLiteral("/geometry.txt"));
  if (!pages || !file.open(QIODevice::WriteOnly)) return 1;
  QTextStream geometry(&file);
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    QTest::qWait(50);
    if (!top->grab().save(out + QStringLiteral("/page%1.png").arg(page + 1))) return 1;
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
          !w->isVisible())
        continue;
      const QPoint at = w->mapTo(top, QPoint(0, 0));
      geometry << page + 1 << ' ' << w->objectName() << ' ' << at.x() << ' ' << at.y() << ' '
               << w->width() << ' ' << w->height() << '\n';
    }
  }
  ui::testing::StopMainWindow();
  return 0;
}
