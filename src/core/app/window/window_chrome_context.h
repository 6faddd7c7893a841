#pragma once

#include "core/app/window/window_chrome.h"

#include <QMarginsF>

class QWidget;

namespace qb {

// Where a view places things on the title line: read from the window chrome scope and the view padding
// above it.
struct WindowChromeContext {
    static WindowChrome windowChrome(const QWidget* from);
    // The top of the caption band in the view's coordinates: the window's own top inset.
    static double chromeLineTop(const QWidget* from);
    // Where content below the band begins.
    static double chromeContentTop(const QWidget* from);
    // The left and right insets of the title line, clear of the caption buttons (top and bottom 0).
    static QMarginsF chromeLineSpan(const QWidget* from);
};

} // namespace qb
