// kestrix_icons: writes the program icon as the PNG files of the hicolor
// icon theme, DIR/NxN/apps/kestrix.png for every size N named, from the
// drawing the editor's windows use (ProgramIconPixmap), so the desktop's
// icon and the window's are one picture. Runs at build time, offscreen.
//
//   kestrix_icons DIR SIZE...

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "shell/Artwork.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() < 3) {
    std::fputs("usage: kestrix_icons DIR SIZE...\n", stderr);
    return 2;
  }
  const QDir root(arguments.at(1));
  for (qsizetype i = 2; i < arguments.size(); ++i) {
    bool ok = false;
    const int size = arguments.at(i).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
      std::fprintf(stderr, "kestrix_icons: not a size: %s\n", qPrintable(arguments.at(i)));
      return 2;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    QSaveFile file(root.filePath(folder + QStringLiteral("/kestrix.png")));
    if (!root.mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        !kestrix::shell::ProgramIconPixmap(size).save(&file, "PNG") || !file.commit()) {
      std::fprintf(stderr, "kestrix_icons: cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  return 0;
}
