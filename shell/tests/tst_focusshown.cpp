#include "shell/mdiform1.h"

#include "menubar.h"
#include "messageboxes.h"
#include "programfolder.h"
#include "quizstate.h"
#include "xdotool.h"

#include "platform/startup.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QList>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// What a person working with the keyboard sees on a real X display: the
// menu-bar item the keyboard or the mouse is on, and the option that has the
// focus. Keys and the pointer reach the program through xdotool (XTEST), as a
// person's keyboard and mouse do; what is seen is read off the display.
class tst_FocusShown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void menuBar_highlightsItemOfKeyboardOrMouse_data();
    void menuBar_highlightsItemOfKeyboardOrMouse();
    void captionlessOption_focusFramedAroundCircle();
};

namespace {

// A widget as the display shows it.
QImage Seen(const QWidget *widget)
{
    const QPoint corner = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), corner.x(), corner.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int CountOf(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The pixels of an area nearer in brightness to one colour than to another.
int CountNearer(const QImage &image, const QRect &area, QRgb colour, QRgb other)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            count += std::abs(gray - qGray(colour)) < std::abs(gray - qGray(other));
        }
    return count;
}

// The captions of the menu bar's items whose place holds the highlight
// colour.
QStringList Highlighted(const QMenuBar *bar)
{
    const QImage seen = Seen(bar);
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    QStringList captions;
    for (QAction *action : bar->actions())
        if (CountOf(seen, bar->actionGeometry(action), highlight) > 0)
            captions << action->text();
    return captions;
}

// The smallest box around everything that is not the background.
QRect Drawn(const QImage &image, QRgb background)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

} // namespace

void tst_FocusShown::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (Debian package xdotool; scripts/setup.sh)");
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a real X display");
}

void tst_FocusShown::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_FocusShown::menuBar_highlightsItemOfKeyboardOrMouse_data()
{
    QTest::addColumn<QString>("screen"); // the menu item that opens it; none for the welcome screen
    QTest::addColumn<QStringList>("keys"); // none: the pointer goes to the item instead
    QTest::addColumn<QString>("chosen");

    QTest::newRow("main bar, Alt then Right") << QString() << QStringList{"alt", "Right"} << "Learn 1";
    QTest::newRow("main bar, pointer") << QString() << QStringList() << "Self Test";
    QTest::newRow("Learn 1's bar, Alt") << "mnuField1" << QStringList{"alt"} << "Exit";
    QTest::newRow("Learn 1's bar, pointer") << "mnuField1" << QStringList() << "Exit";
}

// The item the keyboard has chosen, or the one under the pointer, shows in
// the highlight colour, and no other item does.
void tst_FocusShown::menuBar_highlightsItemOfKeyboardOrMouse()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, keys);
    QFETCH(QString, chosen);
    // The pointer rests in the middle of the screen, away from the menu bar.
    const QPoint away = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY(XDoTool({"mousemove", QString::number(away.x()), QString::number(away.y())}));
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    if (!screen.isEmpty())
        main.MenuItem(screen)->trigger();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QMenuBar *bar = main.menuBar();
    QAction *item = MenuItemCaptioned(bar, chosen);
    QVERIFY(item);
    QTRY_VERIFY(bar->actionGeometry(item).isValid());
    QTest::qWait(200); // the window manager's maximizing and the paint after it
    QTRY_COMPARE(Highlighted(bar), QStringList());

    if (keys.isEmpty()) {
        const QPoint over = bar->mapToGlobal(bar->actionGeometry(item).center());
        QVERIFY(XDoTool({"mousemove", QString::number(over.x()), QString::number(over.y())}));
    } else {
        QVERIFY(XDoTool(QStringList{"key", "--clearmodifiers"} + keys));
    }
    QTRY_COMPARE(Highlighted(bar), QStringList{chosen});
    // Most of the item is highlight; its caption stands on it, drawn in the
    // highlighted-text colour.
    const QImage seen = Seen(bar);
    const QRect place = bar->actionGeometry(item);
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    const QRgb highlightedText = bar->palette().color(QPalette::HighlightedText).rgb();
    QVERIFY(CountOf(seen, place, highlight) > place.width() * place.height() / 2);
    QVERIFY(CountNearer(seen, place, highlightedText, highlight) > 10);
}

// Learn 2's flag options have no caption once Start has run. The one with the
// focus shows a frame around its circle, where one without the focus shows
// nothing; inside the circle the two look alike, so the focus shows once.
void tst_FocusShown::captionlessOption_focusFramedAroundCircle()
{
    FreshProgram fresh;
    ProgramFolder folder;
    MDIForm1 main;
    main.Start();
    main.MenuItem(QStringLiteral("mnufield2"))->trigger();
    vb::Form *learn2 = main.OpenForm(QStringLiteral("Form1"));
    QVERIFY(learn2);
    {
        MessageBoxes boxes;
        QTest::mouseClick(learn2->Button(QStringLiteral("Command4")), Qt::LeftButton); // Start
        QTRY_COMPARE(boxes.count(), 1);
    }
    QTest::mouseClick(learn2->Button(QStringLiteral("Command2")), Qt::LeftButton); // Next
    vb::OptionButton *focused = learn2->Option(QStringLiteral("Option1"), 0);
    vb::OptionButton *other = learn2->Option(QStringLiteral("Option1"), 1);
    QVERIFY(focused->isVisible() && other->isVisible());
    QVERIFY(focused->text().isEmpty());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Tab, as a person does, until the first flag's option has the focus.
    for (int presses = 0; presses < 8 && !focused->hasFocus(); ++presses) {
        const QWidget *before = QApplication::focusWidget();
        QVERIFY(XDoTool({"key", "--clearmodifiers", "Tab"}));
        QTRY_VERIFY(QApplication::focusWidget() != before);
    }
    QVERIFY(focused->hasFocus());

    // An option without the focus draws its circle and nothing around it.
    const QRgb background = learn2->palette().color(QPalette::Window).rgb();
    QRect circle;
    QTRY_VERIFY((circle = Drawn(Seen(other), background)).isValid() && circle.width() < 20);

    // The one with the focus draws a frame just above, below and to the
    // right of that circle; its left edge is the option's own.
    const int margin = 3;
    const QList<QRect> around = {QRect(circle.left(), circle.top() - margin, circle.width(), margin),
                                 QRect(circle.left(), circle.bottom() + 1, circle.width(), margin),
                                 QRect(circle.right() + 1, circle.top(), margin, circle.height())};
    const auto framed = [&] {
        const QImage seen = Seen(focused);
        for (const QRect &strip : around) {
            const int drawn = strip.width() * strip.height() - CountOf(seen, strip, background);
            if (drawn < std::max(strip.width(), strip.height()) / 2)
                return false;
        }
        return true;
    };
    QTRY_VERIFY(framed());

    // Well inside the outline, where no tint of the focus belongs.
    const QRect inside = circle.adjusted(3, 3, -3, -3);
    QCOMPARE(Seen(focused).copy(inside), Seen(other).copy(inside));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app); // the program's style, which draws what is looked at
    tst_FocusShown test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusshown.moc"
