#pragma once

#include "toolkit/scope.h"

#include <QRectF>
#include <optional>

namespace qb {

class DisplayFeatures;

// The bounds (in window coordinates) of the first display feature that is a hinge or a fold, taller than
// wide, and either wider than 0 or half opened; none on an ordinary display.
std::optional<QRectF> verticalDisplayHinge(const DisplayFeatures& features);
std::optional<QRectF> verticalDisplayHinge();

// What the content area beside the sidebar is like: its width, whether the sidebar layout is active, and
// a vertical hinge crossing it (in the area's own coordinates). Each aspect has its own signal, and
// `masterDetailChanged` fires only when the answer of masterDetailOf flips, so a screen that asks only
// that is left alone while the sidebar is dragged.
class ContentAreaScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ContentArea";
    static constexpr ScopeReach reach = ScopeReach::frame;
    // From this content width master and detail go side by side.
    static constexpr double masterDetailWidth = 600;

    struct Area {
        double width = 0;
        bool desktop = false;
        std::optional<QRectF> hinge = std::nullopt;

        bool masterDetail() const { return width >= masterDetailWidth || hinge.has_value(); }
        bool operator==(const Area&) const = default;
    };

    ContentAreaScope(QWidget* host, Area area);

    const Area& area() const { return _area; }
    // Notifies each aspect that changed.
    void set(Area area);

    // With a scope its answer; without one, whether the window is at least 600 wide or the display has a
    // vertical hinge.
    static bool masterDetailOf(const QWidget* from);
    // The scope's hinge; none without a scope.
    static std::optional<QRectF> hingeOf(const QWidget* from);
    // The scope's flag; false without a scope.
    static bool isDesktopOf(const QWidget* from);

Q_SIGNALS:
    void widthChanged();
    void desktopChanged();
    void hingeChanged();
    void masterDetailChanged();

private:
    Area _area;
};

} // namespace qb
