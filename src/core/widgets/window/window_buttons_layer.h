#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/app/window/window_zone.h"
#include "core/data/models/language.h"
#include "toolkit/view_padding_scope.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class WindowButtonRow;
class WindowChromeController;

// The child with the caption buttons of both edges above it: the leading edge's row at the top-left
// corner, the trailing edge's at the top-right. Buttons are a band tall while the chrome in scope is
// present. Tab reads the child first and the caption buttons last, also from a window that has no focus
// yet.
class WindowButtonsLayer : public QWidget {
    Q_OBJECT
public:
    WindowButtonsLayer(WindowChromeController* controller, QWidget* child, QWidget* parent = nullptr);

    const WindowZone& zone() const { return _zone; }
    WindowButtonRow* leadingRow() const { return _leading; }
    WindowButtonRow* trailingRow() const { return _trailing; }

    void apply(const WindowZone& zone);
    // The language of the buttons' labels.
    void setLanguage(Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    QList<QWidget*> tabStops() const;

    QWidget* _child;
    WindowButtonRow* _leading;
    WindowButtonRow* _trailing;
    WindowZone _zone;
    Language _language = Language::en;
    QPointer<QWidget> _window;
    ScopeLink<WindowChromeScope> _chrome;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<AppDensityScope> _density;
};

} // namespace qb
