#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_zone.h"
#include "core/data/models/language.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class TappableArea;
class WindowButtonFace;
class WindowChromeController;

// One caption button in either grammar. Caption: a tile filling the button, its background the hover
// colour while the host reports it hovered, a 16-pixel glyph. Circle: a disc of the edge's button size
// on the title line, filled with the hover colour while hovered, a 12-pixel glyph. A tap presses the
// button through the controller.
class WindowCaptionButton : public QWidget {
    Q_OBJECT
public:
    WindowCaptionButton(WindowButton button, WindowChromeController* controller, QWidget* parent = nullptr);

    WindowButton button() const { return _button; }
    bool isHovered() const { return _hovered; }
    TappableArea* tappable() const { return _tappable; }
    const WindowButtonFace* face() const { return _face; }
    QString label() const;

    void apply(const WindowZoneEdge& edge, const WindowZone& zone, Language language);
    // Places the tappable area for the button's size, the title line and the tap zone now in force.
    void relayout();
    // For close the error colour washed over the surface, else the hover ink.
    QColor hoverColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshLook();

    WindowButton _button;
    QPointer<WindowChromeController> _controller;
    WindowButtonFace* _face;
    TappableArea* _tappable;
    WindowButtonGrammar _grammar = WindowButtonGrammar::caption;
    double _diameter = 0;
    bool _hovered = false;
    bool _maximized = false;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
