#pragma once

#include "toolkit/scope.h"
#include "toolkit/text_scaler.h"

#include <QMarginsF>
#include <QSizeF>

namespace qb {

// The frame's media information for the views below its host: the window's size, how far content keeps
// from the window's edges (the caption band at the top, a floating bar at the bottom) and the text
// scale. Layouts that take part of the padding away publish a smaller one below them. Each aspect has
// its own signal, so a view that follows the padding is not told of every resize.
class ViewPaddingScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ViewPadding";
    static constexpr ScopeReach reach = ScopeReach::frame;

    struct Media {
        QSizeF size = {};
        // What content keeps clear of; on the desktop, where nothing covers the window, the view padding
        // is the same.
        QMarginsF padding = {};
        QMarginsF viewPadding = {};
        TextScaler textScaler = {};

        bool operator==(const Media&) const = default;
    };

    // Both paddings; no size, and the text as it is, until setMedia.
    ViewPaddingScope(QWidget* host, QMarginsF padding);

    const Media& media() const { return _media; }
    const QMarginsF& padding() const { return _media.padding; }
    // Notifies each aspect that is another value.
    void setMedia(const Media& media);
    // Both paddings.
    void setPadding(QMarginsF padding);

    // The padding of the nearest scope, none (all 0) without one.
    static QMarginsF of(const QWidget* from);
    // The media of the nearest scope; without one no size, no padding and the text as it is.
    static Media mediaOf(const QWidget* from);

Q_SIGNALS:
    // The padding or the view padding is another value.
    void paddingChanged();
    void sizeChanged();
    void textScalerChanged();

private:
    Media _media;
};

} // namespace qb
