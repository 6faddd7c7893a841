#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>

namespace qb {

// Stands for a screen that is not built yet and names its route. Under a theme scope it paints the
// theme's page background, following every frame of a theme change; its label is a stock widget and
// takes the palette in force.
class RoutePlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit RoutePlaceholder(const QString& routeName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
