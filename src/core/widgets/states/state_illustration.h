#pragma once

#include "core/app/theme/theme_scope.h"

#include <QColor>
#include <QWidget>

namespace qb {

struct ColorScheme;

// The drawings of empty states that introduce a place of the application; the painter picks one by
// this order.
enum class StateIllustrationKind { mail, library, conversation, saved, settings };

// A line drawing on a 160 × 120 grid in the scheme's own colours, stretched per axis to its box and
// cached as a pixmap per kind, size, colours and device pixel ratio. Not part of the accessibility tree.
class StateIllustration : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize gridSize{160, 120};

    // The four roles the drawings take their colours from.
    struct Colors {
        QColor ink;
        QColor muted;
        QColor paper;
        QColor accent;

        static Colors of(const ColorScheme& scheme);
        bool operator==(const Colors&) const = default;
    };

    explicit StateIllustration(StateIllustrationKind kind, QWidget* parent = nullptr);

    StateIllustrationKind kind() const { return _kind; }
    void setKind(StateIllustrationKind kind);

    QSize sizeHint() const override { return gridSize; }

    // Draws onto `painter` over a box of `size`, uncached.
    static void paint(QPainter& painter, QSizeF size, StateIllustrationKind kind, const Colors& colors);
    // The drawing at `size` and `devicePixelRatio`, from the cache when it was drawn before.
    static QPixmap pixmap(QSize size, qreal devicePixelRatio, StateIllustrationKind kind, const Colors& colors);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StateIllustrationKind _kind;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
