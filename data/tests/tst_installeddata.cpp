// The data beside the program file, as the program reads it: the state list,
// one bitmap per state in each flag folder, the logos and licence notices.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>
#include <QtTest>

namespace {

// QUILLMERE_PROGRAM_DIR must be defined as a string when compiling; every path below is taken from
// it.
const QString kProgramDir = QStringLiteral(QUILLMERE_PROGRAM_DIR);

QString inProgramDir(const QString &relative)
{
    return kProgramDir + QLatin1Char('/') + relative;
}

// Each folder's file name is the state name, spaces and all, then a
// folder-specific suffix: "YFlags/New Hampshire2.bmp".
QString flagPath(const QString &folder, const QString &state, const QString &suffix)
{
    return inProgramDir(folder + QLatin1Char('/') + state + suffix + QStringLiteral(".bmp"));
}

// The program's picture loader expects plain Windows bitmaps: a 24-bit,
// uncompressed DIB. Returns what is wrong with the file, or nothing.
QString bmpProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open %1").arg(path);
    // 54 bytes are the 14-byte BMP file header plus the 40-byte info header, where bits per pixel
    // sits at offset 28 and compression at offset 30, both little-endian.
    const QByteArray header = file.read(54);
    if (header.size() < 54 || !header.startsWith("BM"))
        return QStringLiteral("%1 is not a BMP file").arg(path);
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    if (bitsPerPixel != 24 || compression != 0)
        return QStringLiteral("%1 has %2 bits per pixel, compression %3").arg(path).arg(bitsPerPixel).arg(compression);
    return {};
}

// Decodes strictly as BMP, as the program does, without guessing the format.
QImage readBmp(const QString &path, QString *error)
{
    QImageReader reader(path, "bmp");
    // With detection off, the reader decodes the file as BMP or fails, whatever its content looks
    // like.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        *error = QStringLiteral("%1: %2").arg(path, reader.errorString());
    return image;
}

bool isFlat(const QImage &image)
{
    // True only if every pixel equals the top-left one exactly, alpha included.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Mean colour of the picture less a frame of `inset` pixels.
QColor meanColour(const QImage &image, int inset)
{
    // Integer average per channel; e.g. a 10 by 10 image with inset 3 averages the 16 pixels with
    // x and y from 3 to 6.
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

} // namespace

// m_states is read once in initTestCase and drives the per-state loops of the flag tests.
class TestInstalledData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stateList();
    void flagBitmaps_data();
    void flagBitmaps();
    void secondRendition_data();
    void secondRendition();
    void flagDetails_data();
    void flagDetails();
    void logos_data();
    void logos();
    void licences_data();
    void licences();

private:
    QStringList m_states;
};

void TestInstalledData::initTestCase()
{
    QFile file(inProgramDir(QStringLiteral("LStates.txt")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // Splitting on LF with empty parts skipped means a final line end or blank line adds no entry;
    // stateList checks the stricter file format separately.
    m_states = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!m_states.isEmpty());
}

void TestInstalledData::stateList()
{
    QFile file(inProgramDir(QStringLiteral("LStates.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "LStates.txt must have no byte order mark");
    QVERIFY2(!bytes.contains('\r'), "LStates.txt must have LF line ends");
    QVERIFY2(bytes.endsWith('\n'), "the last line must end with LF");
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    QVERIFY2(!decoder.hasError(), "LStates.txt must be UTF-8");

    QStringList names = text.split(QLatin1Char('\n'));
    names.removeLast(); // after the final LF
    QCOMPARE(names.size(), 50);
    // A set of exactly 50 names rules out duplicates.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 50);

    QStringList sorted = names;
    sorted.sort();
    // Comparing with a sorted copy requires the file to be in QStringList's default,
    // case-sensitive sort order.
    QCOMPARE(names, sorted);

    // Capitalised words and single spaces: no stray blanks, tabs or lower case.
    static const QRegularExpression shape(QStringLiteral("^[A-Z][a-z]+( [A-Z][a-z]+)*$"));
    for (const QString &name : names)
        QVERIFY2(shape.match(name).hasMatch(), qPrintable(QStringLiteral("badly formed name '%1'").arg(name)));

    for (const char *name : {"New Hampshire", "North Carolina", "West Virginia", "Rhode Island", "Massachusetts"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
}

void TestInstalledData::flagBitmaps_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("size");

    // Each folder pairs a file-name suffix with the size its bitmaps must have; an empty suffix
    // leaves the state name alone before ".bmp".
    QTest::newRow("YFlags") << "YFlags" << "2" << QSize(512, 341);
    QTest::newRow("ZFlags") << "ZFlags" << "" << QSize(512, 341);
    QTest::newRow("TFlags") << "TFlags" << "3" << QSize(177, 105);
    QTest::newRow("XFlags") << "XFlags" << "" << QSize(177, 105);
}

void TestInstalledData::flagBitmaps()
{
    QFETCH(QString, folder);
    QFETCH(QString, suffix);
    QFETCH(QSize, size);

    for (const QString &state : std::as_const(m_states)) {
        const QString path = flagPath(folder, state, suffix);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QString problem = bmpProblem(path);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QString error;
        const QImage image = readBmp(path, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), size);
        // A drawing the renderer could not read comes out as a blank field.
        QVERIFY2(!isFlat(image), qPrintable(path + QStringLiteral(" is blank")));
    }
}

void TestInstalledData::secondRendition_data()
{
    QTest::addColumn<QString>("borderedFolder");
    QTest::addColumn<QString>("borderedSuffix");
    QTest::addColumn<QString>("plainFolder");

    // Each row pairs a framed folder with the plain folder of the same picture size.
    QTest::newRow("large") << "YFlags" << "2" << "ZFlags";
    QTest::newRow("small") << "TFlags" << "3" << "XFlags";
}

void TestInstalledData::secondRendition()
{
    QFETCH(QString, borderedFolder);
    QFETCH(QString, borderedSuffix);
    QFETCH(QString, plainFolder);

    for (const QString &state : std::as_const(m_states)) {
        QString error;
        const QImage framed = readBmp(flagPath(borderedFolder, state, borderedSuffix), &error);
        QVERIFY2(!framed.isNull(), qPrintable(error));
        const QImage bare = readBmp(flagPath(plainFolder, state, QString()), &error);
        QVERIFY2(!bare.isNull(), qPrintable(error));

        // Identical pictures would mean no frame was drawn.
        QVERIFY2(framed != bare, qPrintable(state));

        // The second rendition is the same flag inside a thin dark frame.
        const int w = framed.width(), h = framed.height();
        // Every pixel of the top and bottom rows, and then of the left and right columns, must be
        // dark.
        for (int x = 0; x < w; ++x) {
            QVERIFY2(qGray(framed.pixel(x, 0)) < 80 && qGray(framed.pixel(x, h - 1)) < 80,
                     qPrintable(QStringLiteral("%1: no frame at x=%2").arg(state).arg(x)));
        }
        for (int y = 0; y < h; ++y) {
            QVERIFY2(qGray(framed.pixel(0, y)) < 80 && qGray(framed.pixel(w - 1, y)) < 80,
                     qPrintable(QStringLiteral("%1: no frame at y=%2").arg(state).arg(y)));
        }
        // Means taken 3 pixels in from the edge leave the frame out; a summed channel difference
        // under 20 says both pictures show the same flag.
        const QColor a = meanColour(framed, 3), b = meanColour(bare, 3);
        const int difference = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                               + std::abs(a.blue() - b.blue());
        QVERIFY2(difference < 20, qPrintable(QStringLiteral("%1: the two renditions show different flags").arg(state)));
    }
}

void TestInstalledData::flagDetails_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPointF>("at"); // as fractions of width and height
    QTest::addColumn<QColor>("colour");

    // Drawings that need help from the data tool, and the states whose flag
    // changed recently: a wrong drawing or a lost fix changes these spots.
    QTest::newRow("Ohio: notch of the swallowtail is background") << "Ohio" << QPointF(0.97, 0.5) << QColor(Qt::white);
    QTest::newRow("Ohio: outside the slanted top edge") << "Ohio" << QPointF(0.9, 0.05) << QColor(Qt::white);
    QTest::newRow("Hawaii: stripe below the canton") << "Hawaii" << QPointF(0.22, 0.567) << QColor(0xCF, 0x14, 0x2B);
    QTest::newRow("Hawaii: stripe right of the canton") << "Hawaii" << QPointF(0.467, 0.193) << QColor(0xCF, 0x14, 0x2B);
    QTest::newRow("Hawaii: upright of the cross centred in the canton")
        << "Hawaii" << QPointF(0.219, 0.05) << QColor(0xCF, 0x14, 0x2B);
    QTest::newRow("Minnesota 2024: light blue fly") << "Minnesota" << QPointF(0.9, 0.5) << QColor(0x51, 0xC8, 0xE7);
    QTest::newRow("Mississippi 2021: red hoist band") << "Mississippi" << QPointF(0.05, 0.5) << QColor(0xBA, 0x0C, 0x2F);
    QTest::newRow("Utah 2024: red base") << "Utah" << QPointF(0.5, 0.97) << QColor(0xAA, 0x02, 0x00);
}

void TestInstalledData::flagDetails()
{
    QFETCH(QString, state);
    QFETCH(QPointF, at);
    QFETCH(QColor, colour);

    // Only the unframed folders are sampled, once at each picture size.
    for (const char *folder : {"ZFlags", "XFlags"}) {
        QString error;
        const QImage image = readBmp(flagPath(QLatin1String(folder), state, QString()), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        // Scaling by width - 1 and height - 1 puts a fraction of 1.0 on the last pixel, so one
        // spot fits both sizes.
        const QRgb pixel = image.pixel(int(at.x() * (image.width() - 1)), int(at.y() * (image.height() - 1)));
        const int difference = std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
                               + std::abs(qBlue(pixel) - colour.blue());
        QVERIFY2(difference < 30, qPrintable(QStringLiteral("%1: %2 where %3 belongs")
                                                 .arg(QLatin1String(folder), QColor(pixel).name(), colour.name())));
    }
}

void TestInstalledData::logos_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");

    QTest::newRow("large") << "Logo.bmp" << QSize(239, 203);
    QTest::newRow("small") << "LogoSmall.bmp" << QSize(83, 71);
}

void TestInstalledData::logos()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);

    const QString path = inProgramDir(file);
    const QString problem = bmpProblem(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QString error;
    const QImage image = readBmp(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), size);
    // A logo that is one flat colour fails.
    QVERIFY(!isFlat(image));
}

void TestInstalledData::licences_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("licence");

    QTest::newRow("flag-icon") << "licenses/flag-icon.LICENSE" << "MIT License";
    QTest::newRow("us-state-flags") << "licenses/us-state-flags.LICENSE" << "ISC License";
}

void TestInstalledData::licences()
{
    QFETCH(QString, file);
    QFETCH(QString, licence);

    QFile notice(inProgramDir(file));
    QVERIFY2(notice.open(QIODevice::ReadOnly), qPrintable(notice.fileName()));
    // Each notice must contain the name of its licence somewhere in its text.
    QVERIFY(QString::fromUtf8(notice.readAll()).contains(licence));
}

// Runs with a core application and no GUI, since these checks only read files and decode images.
QTEST_GUILESS_MAIN(TestInstalledData)
#include "tst_installeddata.moc"
