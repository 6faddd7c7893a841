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
// present. The buttons are the caption pane of the Tab order: read after everything else in the window.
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
    // Puts the buttons in `host`, which this layer fills, so they can stand above what else `host` holds
    // over the layer (the frame's overlays).
    void placeRowsIn(QWidget* host);
    // Lends the buttons to `page`, a page over the whole window, which holds them as its own while it
    // shows: drawn once, under the pointer there and in its Tab round. They come back as it hides or goes.
    void lendRowsTo(QWidget* page);

    // The layer whose child holds `from`, or none.
    static WindowButtonsLayer* of(const QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveRowsTo(QWidget* parent);
    void relayout();

    QWidget* _child;
    WindowButtonRow* _leading;
    WindowButtonRow* _trailing;
    // Where the buttons stand while no page has them.
    QPointer<QWidget> _home;
    QPointer<QWidget> _borrower;
    WindowZone _zone;
    Language _language = Language::en;
    ScopeLink<WindowChromeScope> _chrome;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<AppDensityScope> _density;
};

} // namespace qb
