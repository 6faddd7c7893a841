/*
 * Shows a menu at the pointer as a modal overlay entry and drives both its appearance and its
 * departure with one animation. Opening inserts the entry, places it and starts the animation;
 * closing reverses that animation, whose finished signal then takes the entry out of the overlay.
 * A press on the barrier, Escape, a chosen row and the owner's destruction all end in close, and
 * _closing makes the first of them the only one that counts.
 */
#include "core/widgets/context_actions/cursor_menu_overlay.h"

#include "core/app/l10n/app_localizations.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_texts.h"
#include "toolkit/content_effect.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qb {

// The transparent barrier under the menu: a press on it closes the menu and goes no further.
class CursorMenuOverlay::Barrier : public QWidget, public KitAccessibleControl {
public:
    explicit Barrier(CursorMenuOverlay* menu) : QWidget(menu), _menu(menu) {}

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return KitTexts::dismiss(AppLocalizations::of(this).language()); }
    bool accessiblePress() override
    {
        _menu->close();
        return true;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        _menu->close();
    }

private:
    CursorMenuOverlay* _menu;
};

CursorMenuOverlay* CursorMenuOverlay::open(QWidget* owner, QPoint globalPointer, std::optional<QString> title,
                                           QList<ContextMenuAction> actions)
{
    OverlayHost* overlay = OverlayHost::maybeOf(owner);
    if (!overlay)
        return nullptr;
    auto* menu = new CursorMenuOverlay(owner, globalPointer, std::move(title), std::move(actions));
    // Read before the insertion, so that it names the widget that held the keyboard before the
    // menu could take it.
    menu->_opener = owner->window()->focusWidget();
    overlay->insert(menu, OverlayHost::Fit::cover, OverlayHost::Modality::modal, owner);
    // Needs the entry inside the overlay, because the view padding is looked up from there and the
    // global pointer is mapped into the entry's coordinates.
    menu->place();
    menu->_animation.start();
    return menu;
}

// _actions is declared before _surface, so the surface is built from the filled member and not
// from the moved-from parameter. The index it reports back is an index into _actions.
CursorMenuOverlay::CursorMenuOverlay(QWidget* owner, QPoint globalPointer, std::optional<QString> title,
                                     QList<ContextMenuAction> actions)
    : _actions(std::move(actions)), _pointer(globalPointer), _barrier(new Barrier(this)),
      _surface(new CursorMenuSurface(
          std::move(title), _actions, [this](int index) { choose(index); }, this)),
      _effect(new ContentEffect(_surface))
{
    setObjectName(entryName);
    setFocusPolicy(Qt::NoFocus);
    _surface->setGraphicsEffect(_effect);
    _animation.setDuration(int(transition.count()));
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { appear(value.toDouble()); });
    // The animation also finishes when the menu is fully shown, so only a closing menu is removed.
    connect(&_animation, &QAbstractAnimation::finished, this, [this] {
        OverlayHost* overlay = OverlayHost::maybeOf(this);
        if (_closing && overlay)
            overlay->remove(this);
    });
    connect(owner, &QObject::destroyed, this, &CursorMenuOverlay::close);
    appear(0);
}

QWidget* CursorMenuOverlay::barrier() const
{
    return _barrier;
}

void CursorMenuOverlay::close()
{
    if (_closing)
        return;
    _closing = true;
    // From here on the fading menu takes no mouse input, and the overlay is told to work out its
    // input area again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (OverlayHost* overlay = OverlayHost::maybeOf(this))
        overlay->refreshInputArea();
    // The keyboard goes back now, not when the fade is over: what the action opens next takes it from there.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        if (_opener)
            _opener->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
    }
    // A menu closed 60 ms into its fade-in turns round there and fades back from that point. A
    // fully shown one has a stopped animation, which has to be started again and runs from 1 to 0.
    _animation.setDirection(QAbstractAnimation::Backward);
    if (_animation.state() != QAbstractAnimation::Running)
        _animation.start();
}

void CursorMenuOverlay::choose(int index)
{
    if (_closing)
        return;
    // Copied out of the list, so the call below does not depend on the menu outliving close().
    const std::function<void()> onTap = _actions[index].onTap;
    close();
    if (onTap)
        onTap();
}

void CursorMenuOverlay::appear(double t)
{
    _progress = t;
    // Halfway, at t = 0.5, the eased value is 1 − 0.5³ = 0.875, which gives an opacity of 0.875
    // and a scale of 0.96 + 0.04 × 0.875 = 0.995.
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    const qreal scale = startScale + (1 - startScale) * eased;
    _effect->setOpacity(eased);
    _effect->setScale(scale, scale, QRectF(_surface->rect()).center());
}

void CursorMenuOverlay::place()
{
    const QMarginsF padding = ViewPaddingScope::of(this);
    const QRectF area = QRectF(rect()).marginsRemoved(padding);
    // The layout works from the padded area's corner, so that offset is taken off the pointer here
    // and added back to the result. In an area 1000 wide with the pointer at 900, a menu 200 wide
    // would need 1108 with its margin, so it starts at 700.
    _layout.pointer = QPointF(mapFromGlobal(_pointer)) - area.topLeft();
    const QSize size = _surface->sizeHint();
    const QPointF at = area.topLeft() + _layout.positionFor(area.size(), QSizeF(size));
    _surface->setGeometry(QRect(at.toPoint(), size));
    _barrier->setGeometry(rect());
    // Progress is unchanged, but the scale's centre depends on the surface's new size.
    appear(_progress);
}

void CursorMenuOverlay::keyPressEvent(QKeyEvent* event)
{
    // Escape fades the menu out here rather than letting the overlay drop it at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CursorMenuOverlay::resizeEvent(QResizeEvent*)
{
    place();
}

} // namespace qb
