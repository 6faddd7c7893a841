#include "core/widgets/window/window_buttons_layer.h"

#include "core/widgets/window/window_button_row.h"
#include "toolkit/focus_traversal.h"

#include <QEvent>

namespace qb {

WindowButtonsLayer::WindowButtonsLayer(WindowChromeController* controller, QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _leading(new WindowButtonRow(WindowButtonRow::Side::leading, controller, this)),
      _trailing(new WindowButtonRow(WindowButtonRow::Side::trailing, controller, this)), _home(this),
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
    FocusTraversal::setPane(_leading, FocusPane::caption);
    FocusTraversal::setPane(_trailing, FocusPane::caption);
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

void WindowButtonsLayer::placeRowsIn(QWidget* host)
{
    _home = host;
    if (!_borrower)
        moveRowsTo(host);
}

void WindowButtonsLayer::lendRowsTo(QWidget* page)
{
    if (_borrower)
        _borrower->removeEventFilter(this);
    _borrower = page;
    page->installEventFilter(this);
    // A widget hands its children on as it is destroyed, before they go with it.
    connect(page, &QObject::destroyed, this, [this, page] {
        if (_borrower == page || !_borrower)
            moveRowsTo(_home);
    });
    if (page->isVisible())
        moveRowsTo(page);
}

WindowButtonsLayer* WindowButtonsLayer::of(const QWidget* from)
{
    for (QWidget* widget = from ? from->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto* layer = qobject_cast<WindowButtonsLayer*>(widget))
            return layer;
    }
    return nullptr;
}

bool WindowButtonsLayer::eventFilter(QObject* watched, QEvent* event)
{
    // A window minimised hides its pages too; the buttons stay with the page then.
    if (watched == _borrower && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            moveRowsTo(_borrower);
        else if (event->type() == QEvent::Hide)
            moveRowsTo(_home);
    }
    return QWidget::eventFilter(watched, event);
}

void WindowButtonsLayer::moveRowsTo(QWidget* parent)
{
    if (!parent || _leading->parentWidget() == parent)
        return;
    _leading->setParent(parent);
    _trailing->setParent(parent);
    relayout();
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
