#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/widgets/scroll/scroll_edge_dissolve.h"
#include "features/library/scope/library_scope.h"
#include "toolkit/view_padding_scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class QSpacerItem;

namespace qb {

class AdvancedSearchBar;
class ChromeGround;
class EdgeFadedStrip;
class QuickFilterChip;
class ScrollView;
class SortChip;

// The header over the library feed, standing on the window's chrome line: the search bar with its
// operator chips, and under it one row of chips that choose the live list or the archive, flip the date
// order and add search operators. It measures itself as it is laid out and reports a height that moved
// by more than half a pixel.
class LibrarySearchHeader : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const QString& query)> onSearchChanged;
        std::function<void()> onDateChip;
        std::function<void(LibraryView view)> onViewChosen;
        std::function<void(double height)> onHeightMeasured;
    };

    explicit LibrarySearchHeader(Callbacks callbacks, QWidget* parent = nullptr);

    // Before the first measurement: the chrome line's top, 8, the bar's tap zone, the middle gap, the
    // chip row's tap zone and the bottom gap.
    static double restingExtent(const QWidget* from);
    // Whether `from` stands under the scopes the heights are read from.
    static bool canMeasure(const QWidget* from);

    AdvancedSearchBar* searchBar() const { return _bar; }
    SortChip* dateChip() const { return _date; }
    SortChip* archiveChip() const { return _archive; }
    const QList<QuickFilterChip*>& filterChips() const { return _filters; }
    ChromeGround* ground() const { return _ground; }
    ScrollView* chipStrip() const { return _strip; }
    std::optional<double> lastReported() const { return _lastReported; }

    // Compares the header's laid out height with the last one reported (the resting height before the
    // first report) and reports it when they differ by more than 0.5.
    void _measure(double height);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChips();
    void wrapStrip(const ThemeScope& theme);
    bool inTree() const;
    void applySpacing();
    void applyState(const LibraryState& state);
    void placeStripPadding();

    Callbacks _callbacks;
    std::optional<double> _lastReported;
    QWidget* _column;
    QVBoxLayout* _layout;
    QSpacerItem* _top;
    QSpacerItem* _middle;
    QSpacerItem* _bottom;
    AdvancedSearchBar* _bar;
    QWidget* _barColumn;
    ScrollView* _strip;
    QWidget* _chips = nullptr;
    QHBoxLayout* _chipRow = nullptr;
    EdgeFadedStrip* _faded = nullptr;
    QColor _fadeColor;
    SortChip* _date = nullptr;
    SortChip* _archive = nullptr;
    QList<QuickFilterChip*> _filters;
    ChromeGround* _ground;
    ScopeLink<LibraryScope> _library;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppDensityScope> _density;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<WindowChromeScope> _chrome;
    ScopeLink<ScrollEdgeDissolve> _dissolve;
};

} // namespace qb
