#pragma once

#include "core/widgets/reaction/reaction_icon_painter.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

namespace qb {

class OverflowLayer;

// A reaction's glyph in a `size` square. Its pulse bursts beyond the square through an overflow layer.
// Hidden from assistive technology: whoever shows it labels it.
class ReactionIcon : public QWidget {
    Q_OBJECT
public:
    ReactionIcon(ReactionIconPainter painter, double size, QWidget* parent = nullptr);

    const ReactionIconPainter& painter() const { return _painter; }
    // Repaints only when the new glyph paints differently.
    void setPainter(ReactionIconPainter painter);
    double iconSize() const { return _size; }
    void setIconSize(double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintGlyph();
    void listen();

    ReactionIconPainter _painter;
    double _size;
    QList<QMetaObject::Connection> _repaints;
    OverflowLayer* _overflow;
};

} // namespace qb
