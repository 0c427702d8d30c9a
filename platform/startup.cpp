#include "platform/startup.h"

#include "platform/units.h"

#include <QApplication>
#include <QFont>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

void InitialiseApplication(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(app.style()->standardPalette());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(vb::QtFont(vb::DefaultFont()));
    // Qt 6.4's shared pixmap cache keeps the name of every pixmap it was ever
    // given, long after the pixmap itself has been dropped, and the styles
    // name their pictures afresh for every new palette (each screen opened)
    // and every paint of the window buttons a maximized screen lends the menu
    // bar. Caching nothing keeps those names from piling up; the few buttons
    // on a screen draw quickly enough without it.
    QPixmapCache::setCacheLimit(0);
}

} // namespace platform
