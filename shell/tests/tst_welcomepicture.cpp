#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

// Starts the real program on a real X display and looks at the welcome screen
// as a person would see it.
class tst_WelcomePicture : public QObject
{
    Q_OBJECT

private slots:
    void welcome_showsTitleAndLogoOnLightCyan();

private:
    static QImage screen();
};

namespace {
const QRgb LightCyan = qRgb(0xC0, 0xFF, 0xFF);

bool IsDark(QRgb pixel)
{
    return qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
}

// The top-left corner of the welcome screen: the first light cyan pixel.
QPoint FindWelcome(const QImage &shot)
{
    for (int y = 0; y < shot.height() / 2; ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            if (shot.pixel(x, y) == LightCyan)
                return QPoint(x, y);
    return QPoint(-1, -1);
}
} // namespace

QImage tst_WelcomePicture::screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_WelcomePicture::welcome_showsTitleAndLogoOnLightCyan()
{
    QProcess program;
    program.setProgram(QStringLiteral(QUILLMERE_PROGRAM_DIR "/quillmere"));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    QVERIFY(program.waitForStarted());

    QImage shot;
    QPoint origin;
    QTRY_VERIFY_WITH_TIMEOUT((shot = screen(), origin = FindWelcome(shot), origin.x() >= 0), 20000);
    QTest::qWait(500); // let the first paint finish
    shot = screen();
    shot.save(QStringLiteral("welcome.png"));

    // The maximized welcome screen fills the screen below the menu bar.
    QCOMPARE(shot.pixel(shot.width() - 5, shot.height() - 5), LightCyan);
    QVERIFY2(origin.y() > 20 && origin.y() < 120, qPrintable(QString::number(origin.y())));

    // The title: dark letters inside its box (1440, 840; 11535 x 1215 twips),
    // centred in it, and nothing dark above it.
    const QRect title(origin + QPoint(96, 56), QSize(769, 81));
    int left = INT_MAX, right = -1, dark = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            if (IsDark(shot.pixel(x, y))) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(dark > 2000, qPrintable(QString::number(dark)));
    QVERIFY2(std::abs((left + right) / 2 - title.center().x()) <= 12,
             qPrintable(QStringLiteral("title spans %1..%2").arg(left).arg(right)));
    for (int x = title.left(); x <= title.right(); ++x)
        QVERIFY(!IsDark(shot.pixel(x, title.top() - 4)));

    // The logo box (5640, 2640; 3615 x 3015 twips) shows a picture, not the
    // background.
    const QRect logo(origin + QPoint(376, 176), QSize(241, 201));
    int cyan = 0;
    for (int y = logo.top() + 4; y < logo.bottom() - 4; y += 4)
        for (int x = logo.left() + 4; x < logo.right() - 4; x += 4)
            cyan += shot.pixel(x, y) == LightCyan;
    QVERIFY2(cyan < 50, qPrintable(QString::number(cyan)));

    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

QTEST_MAIN(tst_WelcomePicture)
#include "tst_welcomepicture.moc"
