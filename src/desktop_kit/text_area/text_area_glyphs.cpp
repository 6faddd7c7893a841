/*
 * Paints the last line of a text layout, leaving the work to QTextLayout unless one of the line's
 * runs uses a font with colour bitmap tables. For such a line it paints the selection's ground,
 * then the plain runs, then those runs again clipped to the selection, and last the bitmap glyphs
 * as ready images. The images and the answer for each font stay in static tables between paints,
 * shared by all callers and held without a lock, so drawing has to stay on one thread.
 */
#include "desktop_kit/text_area/text_area_glyphs.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qb {

namespace {

// Whether a font draws its glyphs from colour bitmaps (the tables of Google's and Apple's colour fonts).
bool colourBitmaps(const QRawFont& font)
{
    // fontTable hands back a whole table as bytes, so each family and style is asked once; size
    // plays no part in the answer.
    static QHash<QString, bool> known;
    const QString key = font.familyName() + u'/' + font.styleName();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const bool colour = !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty();
    known.insert(key, colour);
    return colour;
}

// A glyph drawn once at its size, and where its image stands from the glyph's origin.
struct Drawn {
    QImage image;
    QPointF offset;
};

// The reference points into the cache and holds only until a later call clears it, so use it
// before asking for another glyph.
const Drawn& drawn(const QRawFont& font, quint32 glyph, qreal ratio)
{
    struct Key {
        QString font;
        qreal size;
        quint32 glyph;
        qreal ratio;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key, size_t seed = 0) const
        {
            return qHashMulti(seed, key.font, key.size, key.glyph, key.ratio);
        }
    };
    static std::unordered_map<Key, Drawn, KeyHash> images;
    // A bound on the glyphs kept: a note uses a few hundred at most.
    constexpr std::size_t kKept = 4096;
    const Key key{font.familyName() + u'/' + font.styleName(), font.pixelSize(), glyph, ratio};
    if (const auto found = images.find(key); found != images.end())
        return found->second;
    // Cleared before the new image goes in, so the entry returned below survives.
    if (images.size() >= kKept)
        images.clear();
    const qreal advance = font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
    // The baseline is at y 0 and up is negative. With an advance of 20, ascent 15, descent 5 and
    // bounds inside that cell, the box starts at (-2, -17) and measures 24 by 24; at ratio 2 the
    // image is 48 pixels square, and the glyph's origin lies at (2, 17) in it.
    const QRectF box = font.boundingRect(glyph)
                           .united(QRectF(0, -font.ascent(), advance, font.ascent() + font.descent()))
                           .adjusted(-2, -2, 2, 2);
    QImage image((box.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    {
        // The painter must end before the image is moved into the cache.
        QPainter painter(&image);
        QGlyphRun one;
        one.setRawFont(font);
        one.setGlyphIndexes({glyph});
        one.setPositions({-box.topLeft()});
        painter.drawGlyphRun(QPointF(), one);
    }
    return images.emplace(key, Drawn{std::move(image), box.topLeft()}).first->second;
}

} // namespace

void TextAreaGlyphs::draw(QPainter& painter, const QTextLayout& layout, QPointF at, int from, int length,
                          const QList<QTextLayout::FormatRange>& ranges, const QRectF& clip)
{
    const QTextLine row = layout.lineAt(layout.lineCount() - 1);
    const QList<QGlyphRun> runs = row.glyphRuns(from, length);
    const bool colour =
        std::any_of(runs.begin(), runs.end(), [](const QGlyphRun& run) { return colourBitmaps(run.rawFont()); });
    // The input method's formats are drawn by the layout alone.
    if (!colour || !layout.formats().isEmpty()) {
        layout.draw(&painter, at, ranges, clip);
        return;
    }
    // The selection's ground, then the text in the pen and, over the ground, in the selection's colour.
    QRegion selected;
    for (const QTextLayout::FormatRange& range : ranges) {
        // In right-to-left text the range's end can lie left of its start: 40 and 10 give a ground
        // from 10, 30 wide.
        const qreal left = row.cursorToX(range.start);
        const qreal right = row.cursorToX(range.start + range.length);
        const QRectF ground(at.x() + std::min(left, right), at.y() + row.y(), std::abs(right - left), row.height());
        painter.fillRect(ground, range.format.background());
        selected += ground.toAlignedRect();
    }
    const auto text = [&](const QPen& pen) {
        painter.setPen(pen);
        for (const QGlyphRun& run : runs) {
            if (!colourBitmaps(run.rawFont()))
                painter.drawGlyphRun(at, run);
        }
    };
    const QPen pen = painter.pen();
    text(pen);
    if (!ranges.isEmpty()) {
        painter.save();
        // Intersecting keeps the clip the painter came with, and a glyph across the selection's
        // edge changes colour at that edge.
        painter.setClipRegion(selected, Qt::IntersectClip);
        text(QPen(ranges.front().format.foreground(), 0));
        painter.restore();
    }
    painter.setPen(pen);
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const QGlyphRun& run : runs) {
        if (!colourBitmaps(run.rawFont()))
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const Drawn& glyph = drawn(run.rawFont(), glyphs[i], ratio);
            // The run's position is the glyph's origin on the baseline, and the offset leads from
            // there to the image's top left corner.
            const QPointF place = at + positions[i] + glyph.offset;
            if (clip.intersects(QRectF(place, glyph.image.deviceIndependentSize())))
                painter.drawImage(place, glyph.image);
        }
    }
}

} // namespace qb
