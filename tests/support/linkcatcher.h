#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the desktop's handler for web links while it lives and
// keeps every address handed to it.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // With working = false the handler is one that cannot take the address,
    // as when no program is registered for it.
    explicit LinkCatcher(bool working = true)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, working ? "open" : "missingHandler");
    }
    ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};
