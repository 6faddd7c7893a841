#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>

namespace qb {

class StatusDot;

// Marks fresh news on a child: the primary-coloured status dot ringed in the surface colour, 2 px beyond
// the child's top end corner. The badge's box takes in those 2 px whether fresh or not, so the child
// never moves when the mark comes or goes; the dot takes no pointer input.
class FreshDotBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int reach = 2;

    FreshDotBadge(bool fresh, QWidget* child, QWidget* parent = nullptr);

    void setFresh(bool fresh);
    bool fresh() const { return _fresh; }
    QWidget* child() const { return _child; }
    StatusDot* dot() const { return _dot; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();

    bool _fresh;
    QWidget* _child;
    StatusDot* _dot;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
