#pragma once

#include "toolkit/scope.h"
#include "toolkit/view_padding_scope.h"

#include <QList>
#include <QWidget>

namespace qb {

// The six vibes, each its icon above its mark, in cells that wrap: three columns where the width, read
// at the text scale, has room for them, else two.
class VibeIconGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 8;
    static constexpr qreal iconSize = 24;
    static constexpr double threeColumnWidth = 320;

    explicit VibeIconGrid(QWidget* parent = nullptr);

    static int columnsFor(double width, double textScale);
    int columns() const { return _columns; }
    const QList<QWidget*>& cells() const { return _cells; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QList<QWidget*> _cells;
    int _columns = 0;
    int _cellWidth = -1;
    ScopeLink<ViewPaddingScope> _scale;
};

} // namespace qb
