#include "flagrender.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace quillmere::datatool {

namespace {

struct Cubic
{
    QPointF p0, p1, p2, p3;

    QPointF at(qreal t) const
    {
        const qreal u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    // The control points of the curve a fraction t of the way to `other`.
    Cubic towards(const Cubic &other, qreal t) const
    {
        auto mix = [t](QPointF a, QPointF b) { return a + (b - a) * t; };
        return {mix(p0, other.p0), mix(p1, other.p1), mix(p2, other.p2), mix(p3, other.p3)};
    }
};

// Points along a curve whose x only grows, from its start up to x = xEnd.
QPolygonF sampleUpTo(const Cubic &curve, qreal xEnd)
{
    QPolygonF points;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const QPointF p = curve.at(qreal(i) / steps);
        if (p.x() > xEnd) {
            const QPointF prev = points.isEmpty() ? p : points.last();
            const qreal f = p.x() == prev.x() ? 0 : (xEnd - prev.x()) / (p.x() - prev.x());
            points << prev + (p - prev) * f;
            break;
        }
        points << p;
    }
    return points;
}

// The band of a waving flag between the fractions `from` and `to` of its
// height, up to x = xEnd.
QPolygonF band(const Cubic &top, const Cubic &bottom, qreal from, qreal to, qreal xEnd)
{
    QPolygonF upper = sampleUpTo(top.towards(bottom, from), xEnd);
    const QPolygonF lower = sampleUpTo(top.towards(bottom, to), xEnd);
    for (qsizetype i = lower.size() - 1; i >= 0; --i)
        upper << lower.at(i);
    return upper;
}

// A star with one point up.
QPolygonF starPoints(QPointF centre, qreal outer, qreal inner, int tips = 5)
{
    QPolygonF points;
    for (int i = 0; i < 2 * tips; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / tips;
        const qreal r = i % 2 == 0 ? outer : inner;
        points << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
    }
    return points;
}

// Path data for a closed polygon.
QString svgPolygon(const QPolygonF &points)
{
    QString d = QStringLiteral("M");
    for (const QPointF &p : points)
        d += QStringLiteral(" %1,%2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
    return d + QStringLiteral(" Z");
}

} // namespace

QByteArray svgFromFlagModule(const QByteArray &module, QString *error)
{
    const QString text = QString::fromUtf8(module);

    static const QRegularExpression viewBoxRe(QStringLiteral(R"(\bviewBox\s*:\s*(['"])([^'"]*)\1)"));
    static const QRegularExpression markupRe(QStringLiteral(R"(\b__html\s*:\s*`([^`]*)`)"));

    const QRegularExpressionMatch viewBox = viewBoxRe.match(text);
    const QRegularExpressionMatch markup = markupRe.match(text);
    if (!viewBox.hasMatch() || !markup.hasMatch()) {
        *error = QStringLiteral("no viewBox and __html template string found");
        return {};
    }
    // A template string may splice in values with ${...}; the drawings we use
    // are plain markup, and a placeholder would mean the module changed shape.
    if (markup.captured(1).contains(QLatin1String("${"))) {
        *error = QStringLiteral("the markup template has placeholders");
        return {};
    }

    const QStringList box = viewBox.captured(2).split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                       Qt::SkipEmptyParts);
    bool ok = box.size() == 4;
    for (const QString &number : box) {
        bool numberOk = false;
        number.toDouble(&numberOk);
        ok = ok && numberOk;
    }
    if (!ok || box[2].toDouble() <= 0 || box[3].toDouble() <= 0) {
        *error = QStringLiteral("unusable viewBox '%1'").arg(viewBox.captured(2));
        return {};
    }

    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
                                       " width=\"%1\" height=\"%2\" viewBox=\"%3\">\n%4\n</svg>\n")
                            .arg(box[2], box[3], box.join(QLatin1Char(' ')), markup.captured(1));
    error->clear();
    return svg.toUtf8();
}

namespace {

struct TracedShape
{
    QString markup; // the <path .../> element as written
    QRectF bounds;  // in the drawing's units
    QColor fill;    // invalid when the path has no plain #rrggbb fill
};

// Every path of a traced drawing, with where it lies.
bool tracedShapes(const QString &svg, QList<TracedShape> *shapes, QString *error)
{
    static const QRegularExpression pathRe(QStringLiteral(R"(<path\b[^>]*?/>)"));
    static const QRegularExpression fillRe(QStringLiteral(R"re(\bfill="(#[0-9A-Fa-f]{6})")re"));

    shapes->clear();
    for (auto it = pathRe.globalMatch(svg); it.hasNext();) {
        TracedShape shape;
        shape.markup = it.next().captured(0);
        const QRegularExpressionMatch fill = fillRe.match(shape.markup);
        if (fill.hasMatch())
            shape.fill = QColor(fill.captured(1));
        shapes->append(shape);
    }
    // Number the paths so the renderer can measure each one.
    QString numbered = svg;
    qsizetype from = 0;
    for (qsizetype i = 0; i < shapes->size(); ++i) {
        const QString &markup = shapes->at(i).markup;
        from = numbered.indexOf(markup, from);
        const QString withId = QStringLiteral("<path id=\"traced-%1\" ").arg(i) + markup.mid(6);
        numbered.replace(from, markup.size(), withId);
        from += withId.size();
    }
    QSvgRenderer renderer(numbered.toUtf8());
    if (!renderer.isValid()) {
        *error = QStringLiteral("the drawing does not parse as SVG");
        return false;
    }
    for (qsizetype i = 0; i < shapes->size(); ++i)
        (*shapes)[i].bounds = renderer.boundsOnElement(QStringLiteral("traced-%1").arg(i));
    return true;
}

// Simple capitals for lettering drawn as strokes: each glyph is path data in
// a box 4 wide (I: 1 wide) and 6 high, feet at y = 6.
QString glyphPath(QChar letter)
{
    switch (letter.unicode()) {
    case 'D': return QStringLiteral("M0,0 V6 H1.6 Q4,6 4,3 Q4,0 1.6,0 Z");
    case 'E': return QStringLiteral("M4,0 H0 V6 H4 M0,3 H3");
    case 'G': return QStringLiteral("M4,1.1 Q3.5,0 2,0 Q0,0 0,3 Q0,6 2,6 Q4,6 4,4 V3.4 H2.4");
    case 'I': return QStringLiteral("M0.5,0 V6");
    case 'N': return QStringLiteral("M0,6 V0 L4,6 V0");
    case 'O': return QStringLiteral("M2,0 Q0,0 0,3 Q0,6 2,6 Q4,6 4,3 Q4,0 2,0 Z");
    case 'R': return QStringLiteral("M0,6 V0 H2.4 Q4,0 4,1.6 Q4,3.2 2.4,3.2 H0 M2.2,3.2 L4,6");
    case 'S': return QStringLiteral("M4,0.9 Q3.4,0 2,0 Q0,0 0,1.6 Q0,3 2,3 Q4,3 4,4.5 Q4,6 2,6 Q0.6,6 0,5.1");
    case 'T': return QStringLiteral("M0,0 H4 M2,0 V6");
    case 'U': return QStringLiteral("M0,0 V4 Q0,6 2,6 Q4,6 4,4 V0");
    case 'W': return QStringLiteral("M0,0 L1,6 L2,2.2 L3,6 L4,0");
    default: return {};
    }
}

qreal glyphWidth(QChar letter)
{
    return letter == QLatin1Char('I') ? 1 : 4;
}

} // namespace

QByteArray redrawTracedStars(const QByteArray &svg, const TracedStars &stars, QString *error)
{
    QString text = QString::fromUtf8(svg);
    QList<TracedShape> shapes;
    if (!tracedShapes(text, &shapes, error))
        return {};

    int white = 0, gold = 0;
    for (const TracedShape &shape : std::as_const(shapes)) {
        if (!shape.fill.isValid() || shape.bounds.width() > stars.largest || shape.bounds.height() > stars.largest)
            continue;
        const QPointF offset = shape.bounds.center() - stars.ringCentre;
        if (std::hypot(offset.x(), offset.y()) < stars.ringRadius)
            continue;
        const QColor colour = shape.fill;
        const bool isWhite = qGray(colour.rgb()) > 175;
        const bool isGold = colour.red() > colour.blue() + 60 && colour.green() > colour.blue() + 30;
        if (!isWhite && !isGold)
            continue;
        (isWhite ? white : gold) += 1;
        // Same place and size: fit the star's own bounding box to the blob's.
        const QRectF unit = starPoints(QPointF(), 1, stars.innerRatio, stars.tips).boundingRect();
        const qreal outer = (shape.bounds.width() / unit.width() + shape.bounds.height() / unit.height()) / 2;
        const QPointF centre = shape.bounds.center() - unit.center() * outer;
        const QString star = QStringLiteral("<path d=\"%1\" fill=\"%2\"/>")
                                 .arg(svgPolygon(starPoints(centre, outer, outer * stars.innerRatio, stars.tips)),
                                      isWhite ? QStringLiteral("#FFFFFF") : QLatin1String(stars.goldFill));
        text.replace(text.indexOf(shape.markup), shape.markup.size(), star);
    }
    if (white != stars.whiteCount || gold != stars.goldCount) {
        *error = QStringLiteral("expected %1 white and %2 gold stars on the ring, found %3 and %4")
                     .arg(stars.whiteCount)
                     .arg(stars.goldCount)
                     .arg(white)
                     .arg(gold);
        return {};
    }
    error->clear();
    return text.toUtf8();
}

QByteArray replaceTracedMotto(const QByteArray &svg, const TracedMotto &motto, QString *error)
{
    QString text = QString::fromUtf8(svg);
    QList<TracedShape> shapes;
    if (!tracedShapes(text, &shapes, error))
        return {};

    int removed = 0;
    for (const TracedShape &shape : std::as_const(shapes)) {
        if (motto.area.contains(shape.bounds)) {
            text.remove(text.indexOf(shape.markup), shape.markup.size());
            ++removed;
        }
    }
    if (removed != motto.pieces) {
        *error = QStringLiteral("expected the motto in %1 traced pieces, found %2").arg(motto.pieces).arg(removed);
        return {};
    }

    // Set the letters upright along an arc below the centre, reading left to
    // right, tops towards the centre.
    const QString words = QString::fromUtf8(motto.text);
    const qreal scale = motto.capHeight / 6;
    const qreal gap = 1.5 * scale, space = 2.6 * scale;
    qreal length = -gap; // no gap after the last letter
    for (const QChar c : words)
        length += c == QLatin1Char(' ') ? space : glyphWidth(c) * scale + gap;
    const qreal radius = motto.baseline - motto.capHeight / 2; // measure along the letters' middles

    QString lettering = QStringLiteral("<g fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" "
                                       "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n")
                            .arg(QLatin1String(motto.fill))
                            .arg(motto.strokeWidth / scale);
    qreal along = -length / 2;
    for (const QChar c : words) {
        if (c == QLatin1Char(' ')) {
            along += space;
            continue;
        }
        const qreal width = glyphWidth(c) * scale;
        const QString glyph = glyphPath(c);
        if (glyph.isEmpty()) {
            *error = QStringLiteral("no glyph for '%1'").arg(c);
            return {};
        }
        // Angle from straight down; positive to the left.
        const qreal angle = -(along + width / 2) / radius;
        const QPointF foot = motto.arcCentre + QPointF(-std::sin(angle), std::cos(angle)) * motto.baseline;
        lettering += QStringLiteral("<path d=\"%1\" transform=\"translate(%2,%3) rotate(%4) scale(%5) translate(%6,-6)\"/>\n")
                         .arg(glyph)
                         .arg(foot.x(), 0, 'f', 3)
                         .arg(foot.y(), 0, 'f', 3)
                         .arg(angle * 180 / M_PI, 0, 'f', 3)
                         .arg(scale, 0, 'f', 4)
                         .arg(-glyphWidth(c) / 2);
        along += width + gap;
    }
    lettering += QStringLiteral("</g>\n");
    const qsizetype end = text.lastIndexOf(QLatin1String("</svg>"));
    text.insert(end, lettering);
    error->clear();
    return text.toUtf8();
}

QByteArray prepareUsStateFlagsSvg(const QString &module, const QByteArray &svg, QString *error)
{
    if (module == QLatin1String("FlagMS.js")) {
        // Mississippi: 20 white stars and one gold star ring the magnolia
        // (centre near 125,72 in the 250 x 150 drawing; the flower and its
        // leaves lie within 35 units). Their traced shapes are 5-11 units.
        const TracedStars ring{QPointF(125, 72), 35, 12, 20, 1, "#D5982D", 5, 0.382};
        // "IN GOD WE TRUST" runs along the ring's open foot, below the
        // flower; traced, its letters melted into four grey smudges.
        const TracedMotto motto{QRectF(94, 110, 58, 17), 4, QPointF(125, 72), 53.5, 5.2, 0.9,
                                "IN GOD WE TRUST", "#FFFFFF"};
        const QByteArray starred = redrawTracedStars(svg, ring, error);
        return starred.isEmpty() ? starred : replaceTracedMotto(starred, motto, error);
    }
    if (module == QLatin1String("FlagMN.js")) {
        // Minnesota: the eight-pointed North Star in the hoist (53 units
        // across; the tracing's points are uneven, its notches at about
        // 0.55 of its reach).
        const TracedStars north{QPointF(52, 75), 0, 60, 1, 0, "", 8, 0.55};
        return redrawTracedStars(svg, north, error);
    }
    if (module == QLatin1String("FlagUT.js")) {
        // Utah: the white star below the beehive, the only shape under 12.5
        // units (the hive's bands are far wider).
        const TracedStars star{QPointF(125, 104), 0, 12.5, 1, 0, "", 5, 0.382};
        return redrawTracedStars(svg, star, error);
    }
    error->clear();
    return svg;
}

namespace {

// One rewrite of a flag-icon drawing: `markup` goes in front of `before`,
// which must occur exactly once, so that an unexpected drawing is reported
// instead of silently patched in the wrong place.
struct Fixup
{
    const char *file;
    const char *before;
    const char *markup;
};

const Fixup kFixups[] = {
    // Hawaii's Union Jack canton is a group clipped to the canton rectangle;
    // without the clip its circle and crosses spill over the stripes to the
    // right and below. Repaint the stripes outside the canton (the canton is
    // x -15..-1.875, y -7.5..0; eight stripes of 1.875 from the top: white,
    // red, blue, white, red, blue, white, red).
    {"hawaii.svg", "</svg>",
     "<g id=\"quillmere-stripes-outside-canton\">\n"
     "<rect x=\"-1.875\" y=\"-7.5\" width=\"16.875\" height=\"7.5\" fill=\"#CF142B\"/>\n"
     "<rect x=\"-1.875\" y=\"-7.5\" width=\"16.875\" height=\"1.875\" fill=\"#FFFFFF\"/>\n"
     "<rect x=\"-1.875\" y=\"-3.75\" width=\"16.875\" height=\"1.875\" fill=\"#00247D\"/>\n"
     "<rect x=\"-1.875\" y=\"-1.875\" width=\"16.875\" height=\"1.875\" fill=\"#FFFFFF\"/>\n"
     "<rect x=\"-15\" y=\"0\" width=\"30\" height=\"7.5\" fill=\"#CF142B\"/>\n"
     "<rect x=\"-15\" y=\"1.875\" width=\"30\" height=\"1.875\" fill=\"#00247D\"/>\n"
     "<rect x=\"-15\" y=\"3.75\" width=\"30\" height=\"1.875\" fill=\"#FFFFFF\"/>\n"
     "</g>\n"},
    // Ohio's swallowtail is drawn as wide strokes clipped to the pennant's
    // outline; unclipped, the red stripes run on into the notch and past the
    // slanted edges. Cover everything outside the outline with the white
    // background before the blue triangle is drawn.
    {"ohio.svg", "<path d=\"M0,0V24L24,12z\" fill=\"#001c5a\"/>",
     "<path id=\"quillmere-outside-pennant\" fill=\"#FFFFFF\" fill-rule=\"evenodd\""
     " d=\"M-1,-1H40V25H-1Z M0,0V24L39,19.5 30,12 39,4.5Z\"/>\n"},
};

} // namespace

QByteArray prepareFlagIconSvg(const QString &file, const QByteArray &svg, QString *error)
{
    QByteArray result = svg;
    for (const Fixup &fixup : kFixups) {
        if (file != QLatin1String(fixup.file))
            continue;
        const QByteArray before(fixup.before);
        const qsizetype at = result.indexOf(before);
        if (at < 0 || result.indexOf(before, at + 1) >= 0) {
            *error = QStringLiteral("%1: expected exactly one '%2' to patch").arg(file, QString::fromUtf8(before));
            return {};
        }
        result.insert(at, fixup.markup);
    }
    error->clear();
    return result;
}

QImage renderFlag(QSvgRenderer &renderer, QSize size, int border)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A browser shows a drawing at its own width and height, fitting the
    // viewBox inside centred ("xMidYMid meet", the default), so when the two
    // shapes differ it shows more than the viewBox. Hawaii's drawing relies
    // on that for the left edge of its canton; widen the view the same way.
    const QRectF viewBox = renderer.viewBoxF();
    const QSize own = renderer.defaultSize();
    if (viewBox.isValid() && !own.isEmpty()) {
        const qreal ownRatio = qreal(own.width()) / own.height();
        const qreal boxRatio = viewBox.width() / viewBox.height();
        QRectF view = viewBox;
        if (ownRatio > boxRatio * 1.001)
            view.setWidth(viewBox.height() * ownRatio);
        else if (ownRatio < boxRatio / 1.001)
            view.setHeight(viewBox.width() / ownRatio);
        view.moveCenter(viewBox.center());
        renderer.setViewBox(view);
    }
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, QRectF(border, border, size.width() - 2 * border, size.height() - 2 * border));

    if (border > 0) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QColor frame(0x2b, 0x2b, 0x2b);
        painter.fillRect(0, 0, size.width(), border, frame);
        painter.fillRect(0, size.height() - border, size.width(), border, frame);
        painter.fillRect(0, 0, border, size.height(), frame);
        painter.fillRect(size.width() - border, 0, border, size.height(), frame);
    }
    painter.end();
    return image;
}

QImage drawLogo(QSize size)
{
    // Designed on a 239 x 203 canvas and scaled to fit, centred.
    const QSizeF design(239, 203);
    const qreal scale = std::min(size.width() / design.width(), size.height() / design.height());
    const bool detailed = scale > 0.6; // fine lines would only blur a small logo

    const QColor paper(0xF7, 0xF1, 0xE3);
    const QColor navy(0x1F, 0x2F, 0x56);
    const QColor red(0xB7, 0x28, 0x32);
    const QColor white(0xFF, 0xFD, 0xF7);
    const QColor gold(0xC9, 0x9A, 0x2E);
    const QColor feather(0xFF, 0xFE, 0xF9);
    const QColor barb(0xA9, 0xB3, 0xC6);

    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((size.width() - design.width() * scale) / 2, (size.height() - design.height() * scale) / 2);
    painter.scale(scale, scale);

    // A thin frame, so the logo sits well on any background.
    painter.setPen(QPen(navy, detailed ? 2.0 : 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(5, 5, 229, 193), 14, 14);

    // Flagpole with a gilt knob.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5B, 0x46, 0x36));
    painter.drawRoundedRect(QRectF(33, 34, 6, 148), 3, 3);
    painter.setBrush(gold);
    painter.drawEllipse(QPointF(36, 30), 6.5, 6.5);

    // The flag waves: its top and bottom edges are matching curves, and every
    // stripe boundary lies between them.
    const Cubic top{{39, 42}, {85, 24}, {130, 62}, {186, 40}};
    const Cubic bottom{{39, 128}, {85, 110}, {130, 148}, {186, 126}};
    const int stripes = 7;
    for (int i = 0; i < stripes; ++i) {
        painter.setBrush(i % 2 == 0 ? red : white);
        painter.drawPolygon(band(top, bottom, qreal(i) / stripes, qreal(i + 1) / stripes, 1000));
    }
    const qreal cantonEnd = 100;
    painter.setBrush(navy);
    painter.drawPolygon(band(top, bottom, 0, 4.0 / stripes, cantonEnd));
    painter.setBrush(white);
    painter.drawPolygon(starPoints(QPointF(69, 51), 14, 5.6));

    // A soft fold shadow on the flag where the wave turns away.
    QLinearGradient fold(QPointF(100, 0), QPointF(186, 0));
    fold.setColorAt(0.0, QColor(0, 0, 0, 0));
    fold.setColorAt(0.45, QColor(0, 0, 0, 28));
    fold.setColorAt(0.8, QColor(0, 0, 0, 0));
    painter.setBrush(fold);
    painter.drawPolygon(band(top, bottom, 0, 1, 1000));

    // The quill, laid across the fly of the flag: a slightly bowed shaft
    // from the nib to the tip, with the vane wider on one side.
    const QPointF nib(112, 186), bend(168, 110), tip(214, 18);
    auto shaft = [&](qreal t) {
        const qreal u = 1 - t;
        return u * u * nib + 2 * u * t * bend + t * t * tip;
    };
    auto normal = [&](qreal t) {
        const QPointF d = 2 * (1 - t) * (bend - nib) + 2 * t * (tip - bend);
        const qreal length = std::hypot(d.x(), d.y());
        return QPointF(-d.y() / length, d.x() / length);
    };
    const qreal vaneStart = 0.2;
    auto vaneWidth = [&](qreal t, qreal widest) {
        const qreal s = std::clamp((t - vaneStart) / (1 - vaneStart), 0.0, 1.0);
        // Two small splits in the broad side give the feather its character.
        const qreal split = widest > 20 ? 1 - 0.3 * std::exp(-std::pow((s - 0.42) / 0.025, 2))
                                                - 0.25 * std::exp(-std::pow((s - 0.7) / 0.02, 2))
                                        : 1.0;
        return widest * std::pow(std::sin(M_PI * std::pow(s, 0.75)), 0.8) * split;
    };
    QPolygonF vane;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = vaneStart + (1 - vaneStart) * i / steps;
        vane << shaft(t) + normal(t) * vaneWidth(t, 23);
    }
    for (int i = steps; i >= 0; --i) {
        const qreal t = vaneStart + (1 - vaneStart) * i / steps;
        vane << shaft(t) - normal(t) * vaneWidth(t, 14);
    }
    // A shadow under the feather lifts it off the flag.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawPolygon(vane.translated(3, 3));
    QLinearGradient sheen(shaft(0.6) - normal(0.6) * 14, shaft(0.6) + normal(0.6) * 23);
    sheen.setColorAt(0.0, feather);
    sheen.setColorAt(1.0, QColor(0xE4, 0xE9, 0xF2));
    painter.setBrush(sheen);
    painter.setPen(QPen(navy, detailed ? 1.6 : 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(vane);

    if (detailed) {
        // Barbs sweep from the shaft towards the tip.
        painter.setPen(QPen(barb, 1.0, Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i < 12; ++i) {
            const qreal t = vaneStart + (1 - vaneStart) * i / 12.5;
            for (const qreal side : {1.0, -1.0}) {
                const qreal ahead = std::min(t + 0.09, 1.0);
                const qreal reach = side > 0 ? vaneWidth(ahead, 23) : vaneWidth(ahead, 14);
                const QPointF from = shaft(t);
                const QPointF to = shaft(ahead) + normal(ahead) * side * reach * 0.8;
                painter.drawLine(from, to);
            }
        }
    }

    // Shaft, then the inked nib.
    QPainterPath spine;
    spine.moveTo(nib);
    spine.quadTo(bend, tip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(navy, detailed ? 2.2 : 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(spine);
    QPolygonF point;
    const QPointF along = shaft(0.09) - nib;
    point << nib - along * 0.15 << shaft(0.09) + normal(0.09) * 3.2 << shaft(0.09) - normal(0.09) * 3.2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(navy);
    painter.drawPolygon(point);

    // A flourish of ink from the nib.
    QPainterPath flourish;
    flourish.moveTo(nib + QPointF(-2, 3));
    flourish.cubicTo(QPointF(88, 200), QPointF(66, 168), QPointF(44, 184));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(navy, detailed ? 2.4 : 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(flourish);

    painter.end();
    return image;
}

} // namespace quillmere::datatool
