#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "toolkit/scope.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace qb {

class ContentEffect;
class ScrollEdgeOverlay;
class ScrollView;
class SkinGlyphButton;
class TimedAnimation;
class TopAnchoredScrollController;

// The frame of every scrolling screen: the edge overlay over the body, the controller that the body's scroll
// view takes as its primary one, and on the desktop layout a scroll-to-top button in the lower right corner.
// Screens keep a QPointer to it and call scrollToTop, jumpToTop and atTop (a gone scaffold is skipped).
class ScrollScaffold : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        bool hideScrollToTop = false;
        QWidget* body = nullptr;
        QWidget* backButton = nullptr;
        QList<QWidget*> trailing = {};
        QList<QWidget*> overlays = {};
        QWidget* searchHeader = nullptr;
        // What the body's anchored feed reserves before its anchor; 0 without one.
        double topInset = 0;
        std::function<void()> onReachedTop = {};
    };

    explicit ScrollScaffold(Parts parts, QWidget* parent = nullptr);
    ~ScrollScaffold() override;

    // Read by the controller's positions at every step.
    void setTopInset(double topInset) { _topInset = topInset; }
    double topInset() const { return _topInset; }
    void setOnReachedTop(std::function<void()> onReachedTop) { _onReachedTop = std::move(onReachedTop); }
    // A screen beside a detail pane keeps the corner free.
    void setHideScrollToTop(bool hide);

    // When laid out: to the minimum extent in 300 ms, ease-out cubic; else nothing.
    void scrollToTop();
    void jumpToTop();
    bool atTop() const;
    // The controller has a position that knows its pixels and both extents.
    bool laidOut() const;

    TopAnchoredScrollController& controller() const { return *_controller; }
    ScrollEdgeOverlay* overlay() const { return _overlay; }
    // The button when it is placed (desktop layout, not hidden); none otherwise.
    SkinGlyphButton* scrollToTopButton() const;
    bool scrollToTopShown() const { return _show; }
    // How often the scaffold rebuilt its own parts (the button showing, hiding or changing its language).
    // Scrolling rebuilds it only when the button flips.
    int rebuildCount() const { return _rebuilds; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onScroll();
    void placeButton();
    void relabelButton(Language language);
    void applyShown();
    // The view the keys that scroll move from the header: the one the controller is attached to, else the
    // body's outermost vertical view that shows.
    ScrollView* bodyView() const;

    TopAnchoredScrollController* _controller;
    ScrollEdgeOverlay* _overlay;
    double _topInset;
    bool _hideScrollToTop;
    std::function<void()> _onReachedTop;
    bool _show = false;
    bool _wasAtTop = false;
    int _rebuilds = 0;
    // A key handed to the body comes up through the scaffold again when the view leaves it.
    bool _forwardingKey = false;
    // The button sits in a holder that scales it.
    QWidget* _fab;
    // Made once; relabelled on a change of language.
    SkinGlyphButton* _button;
    ContentEffect* _fabScale;
    TimedAnimation* _fabAnimation;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<ContentAreaScope> _area;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
