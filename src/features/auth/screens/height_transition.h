#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>

class QVariantAnimation;

namespace qb {

// Holds one child at the top of its box and lets its own height follow the child's over `duration`,
// ease-out cubic: the column around it grows and shrinks smoothly while the child is laid out at its
// full height at once (and clipped while the box is shorter).
class HeightTransition : public QWidget {
    Q_OBJECT
public:
    HeightTransition(QWidget* child, std::chrono::milliseconds duration, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    // The height shown now; the child's own once the transition settled.
    double shownHeight() const { return _shown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int childHeight() const;
    void follow(bool animate);

    QPointer<QWidget> _child;
    double _shown = 0;
    int _target = 0;
    QVariantAnimation* _animation;
};

} // namespace qb
