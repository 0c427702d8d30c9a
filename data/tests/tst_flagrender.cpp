// The data tool's pieces on small drawings made to show each fault.

#include "flagrender.h"

#include <QSvgRenderer>
#include <QtTest>

using namespace quillmere::datatool;

namespace {

// Sums the absolute red, green and blue differences, ignoring alpha; e.g. (200,20,40) against
// 0xBA0C2F = (186,12,47) gives 14+8+7 = 29, which is over the default of 24.
bool near(QRgb actual, QColor expected, int tolerance = 24)
{
    return std::abs(qRed(actual) - expected.red()) + std::abs(qGreen(actual) - expected.green())
               + std::abs(qBlue(actual) - expected.blue())
           <= tolerance;
}

// Gives the pixel as #rrggbb text, without alpha, for use as the failure message.
QString describe(QRgb pixel)
{
    return QColor(pixel).name();
}

} // namespace

// Each test hands a small hand-made SVG or module text to one flagrender function, then checks the
// bytes it returns or the pixels renderFlag draws from them.
class TestFlagRender : public QObject
{
    Q_OBJECT

private slots:
    void svgFromFlagModule_data();
    void svgFromFlagModule();
    void prepareFlagIconSvg_data();
    void prepareFlagIconSvg();
    void redrawTracedStars_data();
    void redrawTracedStars();
    void replaceTracedMotto_data();
    void replaceTracedMotto();
    void renderFillsThePicture_data();
    void renderFillsThePicture();
    void renderShowsWhatABrowserShows();
    void renderFramesTheSecondRendition_data();
    void renderFramesTheSecondRendition();
};

void TestFlagRender::svgFromFlagModule_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QRectF>("viewBox"); // null when the module must be refused

    // Shaped like the React modules of the us-state-flags package.
    const QByteArray head = "import React from 'react';\nconst FlagXX = function(props) {\n"
                            "  return React.createElement('svg', Object.assign({\n";
    // The body's template string holds one path covering 0..250 by 0..150 in #BA0C2F, so a correct
    // extraction renders red everywhere.
    const QByteArray body = "    }, props),\n    React.createElement('g', {\n"
                            "      dangerouslySetInnerHTML: {\n        __html: `<path d=\"M0 0 H250 V150 H0 Z\" "
                            "fill=\"#BA0C2F\" transform=\"translate(0,0)\"/>`\n      }\n    })\n  );\n};\n";

    QTest::newRow("single-quoted viewBox") << head + "      viewBox: '0 0 250 150',\n" + body << QRectF(0, 0, 250, 150);
    // Commas between the numbers must parse the same as spaces.
    QTest::newRow("double-quoted, commas") << head + "      viewBox: \"0,0 250,150\",\n" + body << QRectF(0, 0, 250, 150);
    // This row has a viewBox but no inner markup block.
    QTest::newRow("no markup") << head + "      viewBox: '0 0 250 150',\n    }, props));\n};\n" << QRectF();
    QTest::newRow("no viewBox") << head + body << QRectF();
    // A viewBox needs four numbers, and a height of zero is refused as well.
    QTest::newRow("three numbers") << head + "      viewBox: '0 0 250',\n" + body << QRectF();
    QTest::newRow("zero height") << head + "      viewBox: '0 0 250 0',\n" + body << QRectF();
    // A template placeholder inside the markup must be refused.
    QTest::newRow("placeholder in markup")
        << head + "      viewBox: '0 0 250 150',\n" + "__html: `<path fill=\"${colour}\" d=\"M0 0 H9\"/>`" << QRectF();
}

// Refusal means an empty result together with a non-empty error; acceptance means no error, an SVG
// QSvgRenderer can load, the expected viewBox, and red at the centre of a 50 by 30 picture.
void TestFlagRender::svgFromFlagModule()
{
    QFETCH(QByteArray, module);
    QFETCH(QRectF, viewBox);

    QString error;
    const QByteArray svg = quillmere::datatool::svgFromFlagModule(module, &error);
    if (viewBox.isNull()) {
        QVERIFY(svg.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QSvgRenderer renderer;
    QVERIFY2(renderer.load(svg), svg.constData());
    QCOMPARE(renderer.viewBoxF(), viewBox);
    // The inner markup made it into the document: the drawing is red all over.
    const QImage image = renderFlag(renderer, QSize(50, 30), 0);
    QVERIFY2(near(image.pixel(25, 15), QColor(0xBA, 0x0C, 0x2F)), qPrintable(describe(image.pixel(25, 15))));
}

void TestFlagRender::prepareFlagIconSvg_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QString>("outcome"); // "unchanged", "patched" or "refused"

    // The anchor is the blue triangle the patch is placed against; the last two rows show it must
    // occur exactly once.
    const QByteArray anchor = "<path d=\"M0,0V24L24,12z\" fill=\"#001c5a\"/>";
    const QByteArray ohio = "<svg viewBox=\"0 0 39 24\"><g clip-path=\"url(#c)\"/>" + anchor + "</svg>";

    // The same drawing passed as texas.svg must come back byte for byte, and passed as ohio.svg it
    // must be patched.
    QTest::newRow("needs no patch") << "texas.svg" << ohio << "unchanged";
    QTest::newRow("patched") << "ohio.svg" << ohio << "patched";
    QTest::newRow("anchor missing") << "ohio.svg" << QByteArray("<svg viewBox=\"0 0 39 24\"></svg>") << "refused";
    QTest::newRow("anchor twice") << "ohio.svg" << QByteArray("<svg>" + anchor + anchor + "</svg>") << "refused";
}

void TestFlagRender::prepareFlagIconSvg()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, svg);
    QFETCH(QString, outcome);

    QString error;
    const QByteArray result = quillmere::datatool::prepareFlagIconSvg(file, svg, &error);
    if (outcome == QLatin1String("refused")) {
        QVERIFY(result.isEmpty());
        // A refusal must name the file in its error.
        QVERIFY(error.contains(file));
    } else if (outcome == QLatin1String("unchanged")) {
        QCOMPARE(result, svg);
    } else {
        QVERIFY(error.isEmpty());
        // The cover for the outside of the pennant goes under the blue triangle.
        const qsizetype patch = result.indexOf("quillmere-outside-pennant");
        QVERIFY(patch > 0);
        QVERIFY(patch < result.indexOf("#001c5a"));
        QSvgRenderer renderer;
        QVERIFY(renderer.load(result));
    }
}

// expectedWhite tells the ring how many white stars to expect; the drawing has four qualifying
// light blobs, so a count of 5 must be refused with an error naming "5 white".
void TestFlagRender::redrawTracedStars_data()
{
    QTest::addColumn<int>("expectedWhite");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ring as expected") << 4 << true;
    QTest::newRow("a star short") << 5 << false;
}

void TestFlagRender::redrawTracedStars()
{
    QFETCH(int, expectedWhite);
    QFETCH(bool, accepted);

    // A navy field; four light square blobs and a gold one on a ring of
    // radius 25 round (50,50); a light blob at the centre and a large light
    // square on the ring, neither of them a star.
    auto blob = [](int x, int y, int side, const char *fill) {
        // Makes a side by side square whose centre lands on (x,y); e.g. blob(25, 50, 6, ...)
        // covers x 22..28 and y 47..53.
        return QStringLiteral("<path d=\"M0 0 H%1 V%1 H0 Z\" fill=\"%2\" transform=\"translate(%3,%4)\"/>")
            .arg(side)
            .arg(QLatin1String(fill))
            .arg(x - side / 2)
            .arg(y - side / 2);
    };
    QString markup = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                    "<path d=\"M0 0 H100 V100 H0 Z\" fill=\"#082143\"/>");
    for (const QPoint at : {QPoint(25, 50), QPoint(75, 50), QPoint(50, 25), QPoint(50, 75)})
        markup += blob(at.x(), at.y(), 6, "#CDD3DA");
    // The gold blob at (68,32) is 18 across and 18 up from the centre, about 25.5 units away and
    // so on the ring; the 14-wide square at (32,68) is just as far out.
    markup += blob(68, 32, 6, "#937233") + blob(50, 50, 6, "#F0F2F4") + blob(32, 68, 14, "#DDE0E4");
    markup += QStringLiteral("</svg>");

    const TracedStars ring{QPointF(50, 50), 20, 12, expectedWhite, 1, "#D5982D", 5, 0.382};
    QString error;
    const QByteArray result = quillmere::datatool::redrawTracedStars(markup.toUtf8(), ring, &error);
    if (!accepted) {
        QVERIFY(result.isEmpty());
        QVERIFY(error.contains(QLatin1String("5 white")));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The input has no #FFFFFF or #D5982D fill, so these counts only see shapes the redraw wrote.
    QCOMPARE(result.count("fill=\"#FFFFFF\""), 4);
    QCOMPARE(result.count("fill=\"#D5982D\""), 1);
    QVERIFY(result.contains("#F0F2F4")); // the centre blob stays
    QVERIFY(result.contains("#DDE0E4")); // so does the large square

    QSvgRenderer renderer(result);
    QVERIFY(renderer.isValid());
    const QImage image = renderFlag(renderer, QSize(400, 400), 0); // 4 pixels a unit
    // Star-shaped now: white at the middle, field colour where the square's
    // corner was.
    QVERIFY2(near(image.pixel(100, 200), Qt::white), qPrintable(describe(image.pixel(100, 200))));
    QVERIFY2(near(image.pixel(89, 211), QColor(0x08, 0x21, 0x43)), qPrintable(describe(image.pixel(89, 211))));
    // Pixel (272,128) is drawing point (68,32), the centre of the gold star.
    QVERIFY2(near(image.pixel(272, 128), QColor(0xD5, 0x98, 0x2D)), qPrintable(describe(image.pixel(272, 128))));
}

void TestFlagRender::replaceTracedMotto_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");

    // pieces is the number of traced fragments expected inside the motto area, where the drawing
    // has two; text is the replacement letter.
    QTest::newRow("as expected") << 2 << QByteArray("I") << true;
    QTest::newRow("a piece short") << 3 << QByteArray("I") << false;
    QTest::newRow("letter without a glyph") << 2 << QByteArray("H") << false;
}

void TestFlagRender::replaceTracedMotto()
{
    QFETCH(int, pieces);
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);

    // Two grey smudges inside the motto's area (y 45..65), one outside it.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                           "<path d=\"M0 0 H100 V100 H0 Z\" fill=\"#082143\"/>"
                           "<path d=\"M0 0 H8 V4 H0 Z\" fill=\"#8D99A9\" transform=\"translate(30,50)\"/>"
                           "<path d=\"M0 0 H8 V4 H0 Z\" fill=\"#8D99A9\" transform=\"translate(62,50)\"/>"
                           "<path d=\"M0 0 H8 V4 H0 Z\" fill=\"#8D99A9\" transform=\"translate(46,80)\"/>"
                           "</svg>";
    // A single letter sits upright at the foot of the arc: x = 50, y 48..60.
    const TracedMotto motto{QRectF(20, 45, 60, 20), pieces, QPointF(50, 20), 40, 12, 2, text.constData(), "#FFFFFF"};
    QString error;
    // The area QRectF(20,45,60,20) covers x 20..80 and y 45..65, so the smudges at (30,50) and
    // (62,50) lie inside it and the one at (46,80) lies below it.
    const QByteArray result = quillmere::datatool::replaceTracedMotto(svg, motto, &error);
    if (!accepted) {
        QVERIFY(result.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(result.count("#8D99A9"), 1); // only the smudge outside the area is left

    QSvgRenderer renderer(result);
    QVERIFY(renderer.isValid());
    const QImage image = renderFlag(renderer, QSize(100, 100), 0);
    // (50,54) lies on the new upright letter; (33,52) is inside where the first smudge was, and
    // must now show the field colour.
    QVERIFY2(near(image.pixel(50, 54), Qt::white), qPrintable(describe(image.pixel(50, 54))));
    QVERIFY2(near(image.pixel(33, 52), QColor(0x08, 0x21, 0x43)), qPrintable(describe(image.pixel(33, 52))));
}

void TestFlagRender::renderFillsThePicture_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QSize>("size");

    // Left half red, right half blue; the picture's shape differs from the drawing's.
    const char *halves = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                         "<rect width=\"%1\" height=\"%2\" fill=\"#0000ff\"/>"
                         "<rect width=\"%3\" height=\"%2\" fill=\"#ff0000\"/></svg>";
    // In halves, %1 and %2 are the drawing's width and height and %3 is half its width, so a red
    // left half lies over a full blue rect. A 200 by 100 drawing goes into a 177 by 105 picture,
    // and a 66 by 52 one into 512 by 341.
    QTest::newRow("wide drawing, small picture") << QString::fromLatin1(halves).arg(200).arg(100).arg(100).toUtf8()
                                                 << QSize(177, 105);
    QTest::newRow("squarish drawing, large picture") << QString::fromLatin1(halves).arg(66).arg(52).arg(33).toUtf8()
                                                     << QSize(512, 341);
}

void TestFlagRender::renderFillsThePicture()
{
    QFETCH(QByteArray, svg);
    QFETCH(QSize, size);

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    const QImage image = renderFlag(renderer, size, 0);
    QCOMPARE(image.size(), size);
    // Stretched over the whole picture: no white bars at any edge.
    const int right = size.width() - 1, bottom = size.height() - 1;
    // The left corners must be red and the right corners blue although the picture's proportions
    // differ from the drawing's.
    for (const QPoint corner : {QPoint(0, 0), QPoint(0, bottom)})
        QVERIFY2(near(image.pixel(corner), Qt::red), qPrintable(describe(image.pixel(corner))));
    for (const QPoint corner : {QPoint(right, 0), QPoint(right, bottom)})
        QVERIFY2(near(image.pixel(corner), Qt::blue), qPrintable(describe(image.pixel(corner))));
}

void TestFlagRender::renderShowsWhatABrowserShows()
{
    // A 2:1 document with a square viewBox: a browser centres the viewBox and
    // also shows the red strip left of it (as Hawaii's canton needs).
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 100 100\">"
                           "<rect x=\"-50\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                           "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    const QImage image = renderFlag(renderer, QSize(200, 100), 0);
    // Fitting the 100-unit viewBox to a height of 100 pixels centres it at x 50..150: x 10 falls
    // in the red strip drawn at -50..0, x 100 in the blue square, and x 190 past every shape,
    // where white is expected.
    QVERIFY2(near(image.pixel(10, 50), Qt::red), qPrintable(describe(image.pixel(10, 50))));
    QVERIFY2(near(image.pixel(100, 50), Qt::blue), qPrintable(describe(image.pixel(100, 50))));
    QVERIFY2(near(image.pixel(190, 50), Qt::white), qPrintable(describe(image.pixel(190, 50))));
}

void TestFlagRender::renderFramesTheSecondRendition_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("border");

    // The border is 2 pixels for the large picture and 1 for the small one.
    QTest::newRow("large, 2 px") << QSize(512, 341) << 2;
    QTest::newRow("small, 1 px") << QSize(177, 105) << 1;
}

void TestFlagRender::renderFramesTheSecondRendition()
{
    QFETCH(QSize, size);
    QFETCH(int, border);

    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\">"
                           "<rect width=\"30\" height=\"20\" fill=\"#ffd700\"/></svg>";
    QSvgRenderer renderer(svg);
    const QImage image = renderFlag(renderer, size, border);
    QCOMPARE(image.size(), size);

    const int right = size.width() - 1, bottom = size.height() - 1;
    // Every pixel of the frame is dark; the flag starts right inside it.
    for (int i = 0; i < border; ++i) {
        for (const QPoint p : {QPoint(i, size.height() / 2), QPoint(right - i, size.height() / 2),
                               QPoint(size.width() / 2, i), QPoint(size.width() / 2, bottom - i),
                               QPoint(i, i), QPoint(right - i, bottom - i)})
            QVERIFY2(qGray(image.pixel(p)) < 80, qPrintable(describe(image.pixel(p))));
    }
    // (border, border) and its opposite corner must already be the gold fill, so the frame is no
    // wider than border.
    for (const QPoint p : {QPoint(border, border), QPoint(right - border, bottom - border)})
        QVERIFY2(near(image.pixel(p), QColor(0xff, 0xd7, 0x00)), qPrintable(describe(image.pixel(p))));
}

QTEST_MAIN(TestFlagRender)
#include "tst_flagrender.moc"
