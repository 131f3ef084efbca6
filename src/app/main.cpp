// kestrix: the editor. Opens the main window, and the flash file named as
// the first argument (as the desktop does on a double-click), and ends when
// the window closes.

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "shell/Artwork.h"
#include "shell/MainWindow.h"
#include "ui/QtUi.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kestrix"));
  QApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("kestrix"));
  QApplication::setWindowIcon(kestrix::shell::ProgramIcon());

  kestrix::ui::QtUi qtUi;
  kestrix::shell::MainWindow window(qtUi.services());

  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    // Absolute, so the proposed save name lies beside the file whatever the
    // current folder is. Opened once the window shows, so that a message
    // about the file appears over it.
    const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
    QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
  }
  window.exec();
  return 0;
}
