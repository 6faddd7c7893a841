#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace qb {

// The live offset and scale of one skin piece, written by whoever drives the piece (a gesture, a selector,
// a flight) and followed by the skin without a relayout. Pieces hold it by shared pointer; the skin treats
// two channels as the same only when they are the same object.
class MorphPieceChannel : public QObject {
    Q_OBJECT
public:
    explicit MorphPieceChannel(QObject* parent = nullptr);

    QPointF offset() const { return _offset; }
    qreal scaleX() const { return _scaleX; }
    qreal scaleY() const { return _scaleY; }
    bool isIdentity() const { return _offset.x() == 0 && _offset.y() == 0 && _scaleX == 1 && _scaleY == 1; }

    // Without an offset the current one stays. Equal values notify nobody.
    void update(qreal scaleX, qreal scaleY, std::optional<QPointF> offset = std::nullopt);

    // The rectangle moved by the offset and scaled about its own centre.
    QRectF apply(const QRectF& rect) const;

Q_SIGNALS:
    void changed();

private:
    QPointF _offset;
    qreal _scaleX = 1;
    qreal _scaleY = 1;
};

} // namespace qb
