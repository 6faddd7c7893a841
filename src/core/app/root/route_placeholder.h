#pragma once

#include <QWidget>

namespace qb {

// Stands for a screen that is not built yet and names its route.
class RoutePlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit RoutePlaceholder(const QString& routeName, QWidget* parent = nullptr);
};

} // namespace qb
