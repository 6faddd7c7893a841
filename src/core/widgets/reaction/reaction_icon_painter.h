#pragma once

#include "core/data/models/reaction.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>

class QPainter;
class QVariantAnimation;

namespace qb {

class ReactionFeedback;

// Draws a reaction's glyph in one colour on a 24-unit grid inside a 28-unit box, leaning into the
// preview pose and playing the feedback's pulse when that pulse is for this reaction. The burst of the
// pulse (rays, small hearts, the leaping heart) reaches beyond the box.
struct ReactionIconPainter {
    Reaction reaction = Reaction::skip;
    QColor color = {};
    // Values 0..1 while a segment is hovered, focused or pressed.
    QPointer<QVariantAnimation> preview = {};
    QPointer<ReactionFeedback> feedback = {};

    // How far beyond each side of a `size` box the burst may paint.
    static int overflowFor(double size);

    // Maybe is drawn as skip.
    Reaction normalised() const;
    // The pulse's progress when the feedback plays this reaction, otherwise 1 (at rest).
    double confirmation() const;
    // Neither previewed nor pulsing: the glyph lies within its box.
    bool atRest() const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ReactionIconPainter& old) const;

private:
    struct Inputs;
    Inputs inputs() const;
    void paintHeadphones(QPainter& painter, const Inputs& in) const;
    void paintThumb(QPainter& painter, const Inputs& in) const;
    void paintHeart(QPainter& painter, const Inputs& in) const;
};

} // namespace qb
