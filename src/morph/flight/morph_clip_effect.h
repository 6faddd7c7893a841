#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>

namespace qb {

// Draws a live widget tree only inside a path, with an anti-aliased edge: a widget cannot clip its
// children to a rounded shape any other way.
class MorphClipEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit MorphClipEffect(QObject* parent = nullptr);

    // In the widget's own coordinates.
    void setPath(const QPainterPath& path);
    const QPainterPath& path() const { return _path; }

protected:
    void draw(QPainter* painter) override;

private:
    QPainterPath _path;
};

} // namespace qb
