#include "core/widgets/window/window_buttons_layer.h"

#include "core/widgets/window/window_button_row.h"

#include <QKeyEvent>

namespace qb {

WindowButtonsLayer::WindowButtonsLayer(WindowChromeController* controller, QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _leading(new WindowButtonRow(WindowButtonRow::Side::leading, controller, this)),
      _trailing(new WindowButtonRow(WindowButtonRow::Side::trailing, controller, this)),
      _chrome(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { relayout(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { relayout(); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { relayout(); })
{
    if (_child) {
        _child->setParent(this);
        _child->lower();
        _child->show();
    }
    _leading->hide();
    _trailing->hide();
}

void WindowButtonsLayer::apply(const WindowZone& zone)
{
    _zone = zone;
    relayout();
}

void WindowButtonsLayer::setLanguage(Language language)
{
    if (language == _language)
        return;
    _language = language;
    relayout();
}

QList<QWidget*> WindowButtonsLayer::tabStops() const
{
    // The window's focus chain puts widgets made later at its end, pages included: read in this order.
    QList<QWidget*> stops;
    const QList<const QWidget*> parts{_child, _leading, _trailing};
    for (const QWidget* part : parts) {
        if (!part)
            continue;
        QWidget* each = const_cast<QWidget*>(part);
        do {
            if ((each == part || part->isAncestorOf(each)) && (each->focusPolicy() & Qt::TabFocus) &&
                each->isEnabled() && each->isVisibleTo(this))
                stops.append(each);
            each = each->nextInFocusChain();
        } while (each != part);
    }
    return stops;
}

bool WindowButtonsLayer::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool WindowButtonsLayer::eventFilter(QObject* watched, QEvent* event)
{
    // With nothing focused the window itself hears Tab, and its own order would begin with the caption.
    if (watched == _window && event->type() == QEvent::KeyPress && !_window->focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier))
            return focusNextPrevChild(false);
        if (key->key() == Qt::Key_Tab)
            return focusNextPrevChild(true);
    }
    return QWidget::eventFilter(watched, event);
}

void WindowButtonsLayer::showEvent(QShowEvent*)
{
    if (_window == window())
        return;
    if (_window)
        _window->removeEventFilter(this);
    _window = window();
    _window->installEventFilter(this);
}

void WindowButtonsLayer::resizeEvent(QResizeEvent*)
{
    if (_child)
        _child->setGeometry(rect());
    relayout();
}

void WindowButtonsLayer::relayout()
{
    const WindowChromeScope* chrome = _chrome.get();
    const double height = chrome && chrome->chrome().present ? captionBand : 0;
    _leading->apply(_zone.leading, _zone, height, _language);
    _trailing->apply(_zone.trailing, _zone, height, _language);
    _leading->move(0, 0);
    _trailing->move(width() - _trailing->width(), 0);
    _leading->raise();
    _trailing->raise();
}

} // namespace qb
