#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace qb {

struct KitTheme;

// A control that colours the text and icons inside it (a button's label, a tile's title) implements
// this; kit texts and icons without a colour of their own take it from the nearest such ancestor.
class KitForegroundSource {
public:
    virtual ~KitForegroundSource() = default;
    virtual QColor kitForeground(const KitTheme& theme) const = 0;
};

// The colour of the nearest source above `widget`, or none.
std::optional<QColor> inheritedForeground(const QWidget* widget, const KitTheme& theme);

} // namespace qb
