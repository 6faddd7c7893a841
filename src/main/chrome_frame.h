#pragma once

#include "core/app/theme/theme_state.h"
#include "core/data/models/language.h"

#include <QWidget>

namespace qb {

class ViewPaddingScope;
class WindowButtonsLayer;
class WindowChromeController;
class WindowChromeScope;

// The window's content until the application view takes it over: the stored theme and density, the window chrome
// built from the controller's zone and the window's width, the caption buttons over an empty page whose
// top band drags the window.
class ChromeFrame : public QWidget {
    Q_OBJECT
public:
    ChromeFrame(WindowChromeController& chrome, const ThemeState& theme, QWidget* parent = nullptr);

    // The language of the caption buttons' labels.
    void setLanguage(Language language);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();

    WindowChromeController& _controller;
    ViewPaddingScope* _padding;
    WindowChromeScope* _chrome;
    WindowButtonsLayer* _layer;
};

} // namespace qb
