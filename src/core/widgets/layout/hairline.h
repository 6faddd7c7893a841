#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <optional>

namespace qb {

// The 1 px divider in the outline-variant colour: across `axis` it is one pixel thick; along it, `length`
// long, or as long as the layout gives it when no length is given.
class Hairline : public QWidget {
    Q_OBJECT
public:
    explicit Hairline(Qt::Orientation axis, std::optional<qreal> length = std::nullopt, QWidget* parent = nullptr);

    Qt::Orientation axis() const { return _axis; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation _axis;
    std::optional<qreal> _length;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
