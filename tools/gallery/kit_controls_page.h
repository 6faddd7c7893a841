#pragma once

#include "core/app/theme/app_density.h"
#include "toolkit/brightness.h"

#include <QWidget>

class QGridLayout;

namespace qb {

class KitTextField;

// Every kit control in its states, at one brightness and density: the button variants and icon buttons
// at rest, hovered, pressed, keyboard-focused and disabled; buttons with leading and trailing views and
// an eliding label; switches; avatars; a tile group; text fields at rest, focused, filled, in error,
// disabled, read-only, obscured and as a digits field; text areas growing and read-only.
class KitControlsPanel : public QWidget {
    Q_OBJECT
public:
    KitControlsPanel(Brightness brightness, AppDensity density, QWidget* parent = nullptr);

    // Puts the staged controls in their states; needs the panel shown.
    void stage();
    // The field that shows focus: only one widget holds real focus at a time, so each panel takes it
    // in turn for its picture.
    KitTextField* focusedField() const { return _focused; }

private:
    QWidget* buttons();
    QWidget* toggles();
    QWidget* tiles();
    QWidget* fields();

    QList<QWidget*> _hovered;
    QList<QWidget*> _pressed;
    QList<QWidget*> _keyboardFocused;
    KitTextField* _focused = nullptr;
};

} // namespace qb
