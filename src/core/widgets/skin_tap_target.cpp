#include "core/widgets/skin_tap_target.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

namespace qb {

SkinTapTarget::SkinTapTarget(QString semanticLabel, Action onTap, QWidget* child, qreal borderRadius, bool showLit,
                             OnLitChanged onLitChanged, QWidget* parent)
    : QWidget(parent), _semanticLabel(std::move(semanticLabel)), _onTap(std::move(onTap)), _child(child),
      _borderRadius(borderRadius), _showLit(showLit), _onLitChanged(std::move(onLitChanged)),
      _press(
          this, [this](PressCore::Trigger) { tap(); }, [this] { _mutate(); }, {}),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); }),
      _focus(new KeyboardFocus(this, [this] { update(); }))
{
    if (_child) {
        _child->setParent(this);
        _child->show();
    }
    followTapAction();
}

void SkinTapTarget::setOnTap(Action onTap)
{
    const bool had = tapEnabled();
    _onTap = std::move(onTap);
    if (had == tapEnabled())
        return;
    if (!tapEnabled())
        clearFocus();
    followTapAction();
    // Lit depends on the action, which changed outside `_mutate`: the owner hears the value once the frame
    // that changed it is done, unless the target is gone by then.
    QPointer<SkinTapTarget> self = this;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
            if (self && self->_onLitChanged)
                self->_onLitChanged(self->_lit());
        },
        Qt::QueuedConnection);
}

void SkinTapTarget::setSemanticLabel(const QString& semanticLabel)
{
    if (semanticLabel == _semanticLabel)
        return;
    _semanticLabel = semanticLabel;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SkinTapTarget::followTapAction()
{
    _press.setActionable(tapEnabled());
    if (tapEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    setFocusPolicy(tapEnabled() ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void SkinTapTarget::_mutate()
{
    const bool before = _lit();
    _pointerLit = _press.isHovered() || _press.isPressed();
    update();
    if (_lit() != before && _onLitChanged)
        _onLitChanged(_lit());
}

void SkinTapTarget::accessibleState(QAccessible::State& state) const
{
    state.disabled = !tapEnabled();
    state.focusable = tapEnabled();
}

bool SkinTapTarget::accessiblePress()
{
    _press.activate(PressCore::Trigger::accessible);
    return true;
}

bool SkinTapTarget::event(QEvent* event)
{
    return _press.handle(event) || QWidget::event(event);
}

void SkinTapTarget::tap()
{
    if (!_onTap)
        return;
    // A copy: the action may replace it, or delete this target.
    const Action action = _onTap;
    action();
}

QSize SkinTapTarget::sizeHint() const
{
    return _child ? _child->sizeHint() : QSize();
}

void SkinTapTarget::resizeEvent(QResizeEvent*)
{
    if (_child)
        _child->setGeometry(rect());
}

bool SkinTapTarget::showsFocusOutline() const
{
    return _focus->visible();
}

void SkinTapTarget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RoundedBorder shape = AppShapes::of(_borderRadius);
    if (const ThemeScope* theme = _theme.get(); theme && _showLit && _lit())
        painter.fillPath(shape.path(rect()), theme->theme()->extension<AppInk>().hover);
    if (const KitTheme* kit = KitThemeScope::maybeOf(this); kit && showsFocusOutline())
        FocusOutline::paint(painter, rect(), shape, *kit);
}

} // namespace qb
