#pragma once

#include "core/app/window/window_zone.h"
#include "core/data/models/language.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class WindowCaptionButton;
class WindowChromeController;

// The caption buttons of one edge in a row as narrow as its content: on the leading edge the field
// margin first, then the buttons; on the trailing edge the buttons, then the margin; the edge's gap
// between neighbours. Only the buttons' tappable areas take pointer input, so the rest of the row lets
// it through to the drag strip below.
class WindowButtonRow : public QWidget {
    Q_OBJECT
public:
    enum class Side { leading, trailing };

    WindowButtonRow(Side side, WindowChromeController* controller, QWidget* parent = nullptr);

    const QList<WindowCaptionButton*>& buttons() const { return _buttons; }

    // Lays the row out for the edge (none: nothing to show) with buttons `height` tall.
    void apply(const std::optional<WindowZoneEdge>& edge, const WindowZone& zone, double height, Language language);

private:
    void rebuild(const QList<WindowButton>& buttons);

    Side _side;
    QPointer<WindowChromeController> _controller;
    QList<WindowCaptionButton*> _buttons;
};

} // namespace qb
