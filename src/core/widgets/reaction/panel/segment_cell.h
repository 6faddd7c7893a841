#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/reaction.h"
#include "desktop_kit/kit_accessible.h"
#include "toolkit/press_core.h"
#include "toolkit/text_style.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVariantAnimation;

namespace qb {

class KeyboardFocus;
class ReactionFeedback;
class ReactionIcon;
class SpringAnimation;

// One segment of the reaction row: the glyph and its label. The glyph leans into its preview pose while
// the segment is hovered, focused, or under the pill without being the confirmed reaction. Hover only
// re-aims that spring; focus and new fields restyle the segment (a rebuild).
class SegmentCell : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr int iconSize = 20;

    SegmentCell(Reaction reaction, QPointer<ReactionFeedback> feedback, std::function<void()> onTap,
                QWidget* parent = nullptr);
    ~SegmentCell() override;

    // The row's rebuild: whether this is the confirmed reaction, whether the pill is over it, its colour.
    void setFields(bool selected, bool active, const QColor& color);
    void setHovered(bool hovered);
    // While the row moves the cell to a new slot, focus leaves and comes back: the cell keeps its look.
    void holdFocus(bool hold) { _holdFocus = hold; }
    // Whether animations are reduced; the preview then rests at once.
    void setReducedMotion(bool reduced);

    Reaction reaction() const { return _reaction; }
    bool isSelected() const { return _selected; }
    bool isActive() const { return _active; }
    bool isFocused() const { return _focused; }
    // The kit's focus outline shows around the cell: the keyboard brought the focus.
    bool showsFocusOutline() const;
    double preview() const;
    double previewTarget() const { return _target; }
    int rebuildCount() const { return _rebuilds; }
    ReactionIcon* icon() const { return _icon; }
    QLabel* label() const { return _label; }

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;
    void accessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void keyboardFocusChanged();
    void _aim();
    void fit();
    // The glyph and the label side by side at full size.
    QSize naturalContent() const;

    Reaction _reaction;
    QPointer<ReactionFeedback> _feedback;
    std::function<void()> _onTap;
    bool _selected = false;
    bool _active = false;
    QColor _color;
    bool _hovered = false;
    bool _focused = false;
    bool _holdFocus = false;
    bool _reduced = false;
    double _target = 0;
    int _rebuilds = 0;
    // The painter reads the preview from an animation's value; the spring writes it there.
    QVariantAnimation* _preview;
    SpringAnimation* _spring;
    QWidget* _content;
    ReactionIcon* _icon;
    QLabel* _label;
    // The label's style at full size, and as shown after fitting.
    TextStyle _style;
    TextStyle _shownStyle;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _localizations;
    // Keys only: the row's selector over the cell takes the pointer.
    PressCore _press;
    KeyboardFocus* _keyboard;
};

} // namespace qb
