#include "app/resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include "dialog/resource.h"
#include "platform/resources.h"
#include "quillvane/version.h"

// Each defines a static array named after its file: quillvane_32_xpm, ...
#include "app/res/logo.xpm"
#include "app/res/quillvane_16.xpm"
#include "app/res/quillvane_32.xpm"

void RegisterProgramResources() {
    afx::Resources& resources = afx::ProgramResources();
    // Largest first: the size the window asks for on usual displays.
    resources.icons[IDR_MAINFRAME] = {quillvane_32_xpm, quillvane_16_xpm};
    resources.bitmaps[IDB_LOGO] = logo_xpm;
}

void DescribeApplication() {
    using namespace quillvane::version;
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quillvane.github.io"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
}
