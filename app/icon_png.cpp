// Writes each image of the application icon as a PNG file in the layout of
// the hicolor icon theme: <dir>/<w>x<h>/apps/quillvane.png. Run at build time;
// the files are installed under share/icons/hicolor.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "app/resources.h"
#include "dialog/resource.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    RegisterProgramResources();
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (afx::XpmImage xpm : afx::ProgramResources().icons.at(IDR_MAINFRAME)) {
        const QImage image(xpm);
        if (image.isNull()) {
            std::fprintf(stderr, "%s: an icon image does not read as XPM\n", argv[0]);
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%3/apps").arg(root).arg(image.width()).arg(image.height());
        const QString file = dir + QStringLiteral("/quillvane.png");
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
