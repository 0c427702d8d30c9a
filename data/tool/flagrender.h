// Turning the npm flag drawings into the bitmaps the program shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace quillmere::datatool {

// The us-state-flags package ships each flag as a JavaScript module that
// hands an SVG fragment to React: the viewBox sits in an object literal and
// the drawing in a template string. Rebuilds a standalone SVG document from
// them. Returns an empty array and sets *error when the module does not have
// that shape (for instance after an upstream rewrite).
QByteArray svgFromFlagModule(const QByteArray &module, QString *error);

// The newer drawings were traced from small raster pictures, and their
// stars came out as lumpy blobs. Describes a ring of such blobs to redraw
// (a radius of 0 takes in a lone star).
struct TracedStars
{
    QPointF ringCentre; // in the drawing's own units
    qreal ringRadius;   // shapes nearer the centre belong to the emblem inside
    qreal largest;      // shapes wider or taller than this are not stars
    int whiteCount;     // how many light and gold blobs the ring must have
    int goldCount;
    const char *goldFill;
    int tips;           // points of each star
    qreal innerRatio;   // depth of its notches, as a fraction of its reach
};

// Replaces each light or gold blob on the ring with a regular star of the
// same size and place (white, or goldFill). Refuses, setting
// *error, when the ring does not hold the expected number of stars, so an
// unexpected drawing is reported instead of half patched.
QByteArray redrawTracedStars(const QByteArray &svg, const TracedStars &stars, QString *error);

// Lettering that the tracing turned into smudges, and how to set it again:
// upright capitals along a circle arc below its centre.
struct TracedMotto
{
    QRectF area;        // the traced pieces lie wholly inside this rectangle
    int pieces;         // and there are this many of them
    QPointF arcCentre;
    qreal baseline;     // distance from arcCentre to the letters' feet
    qreal capHeight;
    qreal strokeWidth;
    const char *text;   // capitals and spaces
    const char *fill;
};

// Removes the traced pieces and draws the motto's letters as strokes, which
// needs no fonts. Refuses, setting *error, when the area does not hold the
// expected number of pieces or a letter has no glyph.
QByteArray replaceTracedMotto(const QByteArray &svg, const TracedMotto &motto, QString *error);

// Tidies a drawing from us-state-flags (named by its module file, e.g.
// "FlagMS.js") where its tracing falls short of the real flag; others come
// back unchanged.
QByteArray prepareUsStateFlagsSvg(const QString &module, const QByteArray &svg, QString *error);

// Qt Svg implements SVG Tiny 1.2 and silently ignores what lies outside it,
// such as clip paths. Patches the few flag-icon drawings (named by their
// file name, e.g. "ohio.svg") that would otherwise render wrong; others come
// back unchanged. Returns an empty array and sets *error when a drawing that
// needs a patch does not look as expected.
QByteArray prepareFlagIconSvg(const QString &file, const QByteArray &svg, QString *error);

// Draws the whole drawing stretched over an image of exactly `size` pixels
// on white (for drawings with transparent parts, such as a swallowtail).
// "Whole" means what a browser would show at the drawing's own width and
// height, which may reach past its viewBox; the renderer's viewBox is
// widened to that.
// With border > 0 the drawing is inset by that many pixels and framed in a
// dark line, which makes the program's second rendition of each flag.
QImage renderFlag(QSvgRenderer &renderer, QSize size, int border);

// The maker's logo: a quill laid over a small waving flag, drawn with
// plain shapes only (no fonts), at any size.
QImage drawLogo(QSize size);

} // namespace quillmere::datatool
