#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/startup.h"

#include <unistd.h>

// Qt's offscreen platform pretends a screen of 800 x 800 pixels, on which the
// right-hand controls of Learn 2 and Self Test lie beyond the edge and no
// person could click them. These tests give it a desktop of 1024 x 768, the
// size the screens are laid out for. Make it before the application; a
// platform chosen otherwise (a real X display) is left as it is.
class DesktopSizedScreen
{
public:
    DesktopSizedScreen()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        // One file per process: tests run side by side.
        m_config = QDir::temp().filePath(QStringLiteral("quillmere-screen-%1.json").arg(getpid()));
        QFile file(m_config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1024, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + m_config.toLocal8Bit());
    }
    ~DesktopSizedScreen()
    {
        if (!m_config.isEmpty())
            QFile::remove(m_config);
    }
    DesktopSizedScreen(const DesktopSizedScreen &) = delete;
    DesktopSizedScreen &operator=(const DesktopSizedScreen &) = delete;

private:
    QString m_config;
};

// QTEST_MAIN on the desktop-sized screen, with the application set up as the
// program sets it up (style, fonts).
#define QUILLMERE_DESKTOP_TEST_MAIN(TestObject)                                                                        \
    QTEST_MAIN_WRAPPER(TestObject, DesktopSizedScreen screen; QTEST_MAIN_SETUP() platform::InitialiseApplication(app);)
