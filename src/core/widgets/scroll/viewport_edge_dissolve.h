#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace qb {

class FadeBand;

// A fixed fade into `color` along the top and bottom 48 px of a viewport, at full strength. It does not clip
// its child; callers that need clipping clip the child themselves.
class ViewportEdgeDissolve : public QWidget {
    Q_OBJECT
public:
    ViewportEdgeDissolve(QColor color, QWidget* child, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> _child;
    FadeBand* _top;
    FadeBand* _bottom;
};

} // namespace qb
