#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

// Message boxes as a person meets them on a real X display under a window
// manager: the frame the window manager gives them and the caption in it.
class tst_MsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void box_showsWholeCaptionAndOffersMoveAndCloseOnly_data();
    void box_showsWholeCaptionAndOffersMoveAndCloseOnly();
    void box_minimisedByWindowManager_comesBackWithProgram();
};

namespace {

const QString Caption = QStringLiteral("Quillmere");

// What a box looked like while it was open.
struct Seen
{
    QString text;
    QString caption;
    Qt::WindowFlags flags;
    QSize size;
    QSize minimumSize;
    QSize maximumSize;
    QStringList buttons;
    bool okHasIcon = true;
    int okOffCentre = -1;
    QPoint centre;
    QStringList allowedActions;
    QImage titleBar;
    bool closedByKey = false;
};

// The actions the window manager allows on a window.
QStringList AllowedActions(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {"-id", QString::number(window.winId()), "_NET_WM_ALLOWED_ACTIONS"});
    if (!xprop.waitForFinished(10000))
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QStringList actions;
    for (const QString &atom : line.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
        actions << atom.trimmed();
    return actions;
}

// The title bar the window manager draws above a window, as on the screen.
QImage TitleBar(const QWidget &window)
{
    const QRect frame = window.windowHandle()->frameGeometry();
    const int height = window.windowHandle()->geometry().top() - frame.top();
    if (height <= 0)
        return {};
    return window.screen()->grabWindow(0, frame.left(), frame.top(), frame.width(), height).toImage();
}

// A title bar with every run of like columns drawn as one: the caption, the
// icon and the buttons stay, the empty stretches between them do not count.
std::vector<std::vector<QRgb>> Squeezed(const QImage &bar)
{
    std::vector<std::vector<QRgb>> columns;
    for (int x = 0; x < bar.width(); ++x) {
        std::vector<QRgb> column;
        for (int y = 0; y < bar.height(); ++y)
            column.push_back(bar.pixel(x, y));
        if (columns.empty() || columns.back() != column)
            columns.push_back(std::move(column));
    }
    return columns;
}

// The message box on the screen, once it is up.
QMessageBox *ShownBox()
{
    QMessageBox *box = nullptr;
    const bool up = QTest::qWaitFor([&box] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return box && box->isVisible();
    });
    return up ? box : nullptr;
}

// Waits until the window manager shows the window active, its frame drawn.
bool Settled(QWidget &window)
{
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QTest::qWait(300);
    return !TitleBar(window).isNull();
}

} // namespace

void tst_MsgBox::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a real X display");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(),
             "xprop is needed (Debian package x11-utils; scripts/setup.sh)");
    App::SetTitle(Caption);
}

void tst_MsgBox::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MsgBox::box_showsWholeCaptionAndOffersMoveAndCloseOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer"); // the key that closes the box
    QTest::newRow("Try Again") << QStringLiteral("Try Again") << int(Qt::Key_Return);
    QTest::newRow("Corect") << QStringLiteral("Corect") << int(Qt::Key_Escape);
    QTest::newRow("Correct after blanks") << QStringLiteral("             Correct") << int(Qt::Key_Return);
    QTest::newRow("text wider than the caption")
        << QStringLiteral("System Information Is Unavailable At This Time") << int(Qt::Key_Escape);
}

void tst_MsgBox::box_showsWholeCaptionAndOffersMoveAndCloseOnly()
{
    QFETCH(QString, text);
    QFETCH(int, answer);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("MDIForm1"));
    main.resize(800, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // The box is looked at while open, then answered with the key.
    Seen seen;
    QTimer::singleShot(0, this, [&seen, answer] {
        QMessageBox *box = ShownBox();
        if (!box)
            return;
        if (Settled(*box)) {
            seen.text = box->text();
            seen.caption = box->windowTitle();
            seen.flags = box->windowFlags();
            seen.size = box->size();
            seen.minimumSize = box->minimumSize();
            seen.maximumSize = box->maximumSize();
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
            const QAbstractButton *ok = box->button(QMessageBox::Ok);
            seen.okHasIcon = !ok->icon().isNull();
            seen.okOffCentre = qAbs(ok->mapTo(box, ok->rect().center()).x() - box->rect().center().x());
            seen.centre = box->windowHandle()->frameGeometry().center();
            seen.allowedActions = AllowedActions(*box);
            seen.titleBar = TitleBar(*box);
        }
        QTest::keyClick(box, Qt::Key(answer));
        seen.closedByKey = QTest::qWaitFor([box] { return !box->isVisible(); }, 2000);
        if (!seen.closedByKey)
            box->button(QMessageBox::Ok)->click();
    });
    MsgBox(text);

    QVERIFY(seen.closedByKey);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.caption, Caption);
    QCOMPARE(seen.buttons, QStringList({"OK"}));
    QVERIFY(!seen.okHasIcon);
    QVERIFY2(seen.okOffCentre >= 0 && seen.okOffCentre <= 1, qPrintable(QString::number(seen.okOffCentre)));
    // Over the middle of the main window: Qt allows for a title bar it has
    // yet to see, so the box sits a little above the middle.
    const QPoint offCentre = seen.centre - main.windowHandle()->frameGeometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 40,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    // Move and close only: the box asks for no minimise or maximise button
    // and keeps its size, and the window manager allows no resize or
    // maximise. Some keep minimise on every dialog: see the next test.
    QVERIFY(!(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(seen.flags & Qt::WindowCloseButtonHint);
    QCOMPARE(seen.minimumSize, seen.size);
    QCOMPARE(seen.maximumSize, seen.size);
    QVERIFY2(seen.allowedActions.contains("_NET_WM_ACTION_MOVE"), qPrintable(seen.allowedActions.join(' ')));
    QVERIFY2(seen.allowedActions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(seen.allowedActions.join(' ')));
    for (const char *action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!seen.allowedActions.contains(QLatin1String(action)), action);

    // The caption shows as whole as in a window of the same kind that is
    // wide enough for any caption.
    QDialog wide(&main, seen.flags);
    wide.setWindowTitle(Caption);
    wide.setFixedSize(480, seen.size.height());
    wide.show();
    QVERIFY(Settled(wide));
    const QImage reference = TitleBar(wide);
    const bool whole = Squeezed(seen.titleBar) == Squeezed(reference);
    if (!whole) {
        seen.titleBar.save(QStringLiteral("msgbox-title.png"));
        reference.save(QStringLiteral("msgbox-title-wide.png"));
    }
    QVERIFY2(whole, qPrintable(QStringLiteral("the caption shows cut short in a box %1 wide").arg(seen.size.width())));
}

void tst_MsgBox::box_minimisedByWindowManager_comesBackWithProgram()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool is needed (Debian package xdotool; scripts/setup.sh)");
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    bool back = false;
    bool mainBack = false;
    QTimer::singleShot(0, this, [&] {
        QMessageBox *box = ShownBox();
        if (!box)
            return;
        if (Settled(*box)) {
            // As the minimise button on the frame asks it of the window manager.
            QProcess::execute(xdotool, {"windowminimize", QString::number(box->winId())});
            back = QTest::qWaitFor([box] { return box->isActiveWindow() && !box->isMinimized(); }, 5000);
            mainBack = !main.isMinimized() && main.windowHandle()->isExposed();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    MsgBox(QStringLiteral("Corect"));

    QVERIFY(back);
    QVERIFY(mainBack);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app); // the program's style and fonts
    tst_MsgBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_msgbox.moc"
