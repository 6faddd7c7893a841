#include "core/widgets/window/window_buttons_layer.h"

#include "core/widgets/window/window_button_row.h"
#include "toolkit/focus_traversal.h"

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
    _leading->setParent(host);
    _trailing->setParent(host);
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
