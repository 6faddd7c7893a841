#include "core/widgets/window/window_button_row.h"

#include "core/app/window/window_chrome_controller.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/window/window_caption_button.h"

#include <QRegion>
#include <QtMath>

namespace qb {

WindowButtonRow::WindowButtonRow(Side side, WindowChromeController* controller, QWidget* parent)
    : QWidget(parent), _side(side), _controller(controller)
{
}

void WindowButtonRow::rebuild(const QList<WindowButton>& buttons)
{
    QList<WindowButton> current;
    for (const WindowCaptionButton* button : _buttons)
        current.append(button->button());
    if (current == buttons)
        return;
    // Later: a zone can arrive while one of these buttons is handling its own tap.
    for (WindowCaptionButton* button : _buttons) {
        button->hide();
        button->deleteLater();
    }
    _buttons.clear();
    for (WindowButton button : buttons) {
        auto* view = new WindowCaptionButton(button, _controller, this);
        view->show();
        _buttons.append(view);
    }
}

void WindowButtonRow::apply(const std::optional<WindowZoneEdge>& edge, const WindowZone& zone, double height,
                            Language language)
{
    rebuild(edge ? edge->buttons : QList<WindowButton>{});
    if (_buttons.isEmpty() || height <= 0) {
        resize(0, 0);
        hide();
        return;
    }
    const double count = double(_buttons.size());
    const double buttonWidth = edge->buttonSize > 0 ? edge->buttonSize : edge->width / count;
    const double gap = edge->gap();
    double x = _side == Side::leading ? edge->field : 0;
    QRegion input;
    for (WindowCaptionButton* button : _buttons) {
        button->setGeometry(QRectF(x, 0, buttonWidth, height).toRect());
        button->apply(*edge, zone, language);
        input += button->tappable()->geometry().translated(button->pos());
        x += buttonWidth + gap;
    }
    const double rowWidth = edge->field + buttonWidth * count + gap * (count - 1);
    resize(qCeil(rowWidth), qCeil(height));
    setMask(input);
    show();
}

} // namespace qb
