#pragma once

#include "desktop_kit/kit_foreground.h"
#include "desktop_kit/kit_pressable.h"
#include "desktop_kit/kit_theme_link.h"

#include <QPointer>

namespace qb {

// The kit's button: a label view (any widget; a KitText for plain text) with optional leading and
// trailing views, in one of the variants, coloured from the kit roles. It hugs its content unless its
// layout stretches it; when space runs short the label gets what is left and elides. Hover, pressed,
// keyboard focus (the focus ring) and disabled states; a click, Enter or Space activates it once.
class KitButton : public KitPressable, public KitForegroundSource {
    Q_OBJECT
public:
    enum class Variant { primary, outline, ghost, destructive };

    // What the button paints with in its current state.
    struct Look {
        QColor fill;
        QColor border;
        QColor foreground;

        bool operator==(const Look&) const = default;
    };

    KitButton(Variant variant, QWidget* label, QWidget* parent = nullptr);
    // A plain-text label in the button's label style.
    KitButton(Variant variant, const QString& text, QWidget* parent = nullptr);

    Variant variant() const { return _variant; }
    void setVariant(Variant variant);
    QWidget* label() const { return _label; }
    // Replaces the label view (a caller cross-fading its label swaps views here); the old one is deleted.
    void setLabel(QWidget* label);
    void setLeading(QWidget* view);
    void setTrailing(QWidget* view);

    Look look(const KitTheme& theme) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QColor kitForeground(const KitTheme& theme) const override { return look(theme).foreground; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;

protected:
    // Icon buttons are square, their one view centred without padding.
    void setSquare(bool square);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adopt(QPointer<QWidget>& slot, QWidget* view);
    void relayout();
    const KitButtonStyle* style() const;

    Variant _variant;
    QPointer<QWidget> _label;
    QPointer<QWidget> _leading;
    QPointer<QWidget> _trailing;
    bool _square = false;
    KitThemeLink _theme{this, [this](const KitTheme&) { relayout(); }};
};

} // namespace qb
