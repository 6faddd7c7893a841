#pragma once

#include "morph/skin/morph_pane_channel.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

// One rounded piece of a skin: its place, its content and the channel that moves it live.
struct MorphPiece {
    QString id = {}; // the flight tag id of the piece
    QRectF rect = {};
    qreal radius = 0;
    bool autoTag = false; // the piece can take off in a flight
    qreal bumpAmount = 0.6;
    qreal bumpDistance = 140;
    std::shared_ptr<MorphPieceChannel> channel = std::make_shared<MorphPieceChannel>(); // never null
    std::optional<QColor> tint = {}; // laid over the piece's part of the surface
    // The content; the skin takes it as a child, sizes it to `rect` and deletes it when its piece leaves.
    QPointer<QWidget> child = {};

    // Same place and shape, driven by the very same channel; tint and content do not count.
    bool geometryEquals(const MorphPiece& other) const;
    // `rect` as the channel shows it now.
    QRectF effectiveRect() const { return channel->apply(rect); }
};

} // namespace qb
