#pragma once

#include "toolkit/scroll/keyed_rows_base.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class ContentEffect;
class TimedAnimation;

// A list row that can leave smoothly: while departing it folds its height towards its top and fades out over
// 300 ms (ease-in cubic), and unfolds from where it is when the flag is cleared. A row that never departs
// creates no animation and is exactly its child.
class DepartingRow : public QWidget {
    Q_OBJECT
public:
    explicit DepartingRow(QWidget* child, bool departing = false, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    bool departing() const { return _departing; }
    void setDeparting(bool departing);
    // Whether the fold was ever needed.
    bool hasAnimation() const { return _animation != nullptr; }
    // The eased fold: 1 unfolded, 0 gone.
    double factor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The departure for KeyedRows whose rows are DepartingRows: the row folds, then the list lets it go.
    static KeyedRowsBase::Departure departure();

Q_SIGNALS:
    // Folded away completely while departing.
    void departed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ensureAnimation(double from);
    void fold(double value);
    int childHeight() const;

    QWidget* _child;
    bool _departing;
    TimedAnimation* _animation = nullptr;
    ContentEffect* _effect = nullptr;
    double _value = 1;
};

} // namespace qb
