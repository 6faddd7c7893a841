#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/vibe.h"

#include <QWidget>
#include <optional>

namespace qb {

// A vibe's glyph in a `size` square (stretched when the box is resized otherwise), in the vibe's ink made
// readable on `color`, or on the scheme's surface without one. Decorative: hidden from assistive
// technology.
class VibeIcon : public QWidget {
    Q_OBJECT
public:
    VibeIcon(Vibe vibe, qreal size, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    void setVibe(Vibe vibe);
    void setColor(std::optional<QColor> color);
    Vibe vibe() const { return _vibe; }
    QColor glyphColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Vibe _vibe;
    qreal _size;
    std::optional<QColor> _color;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
