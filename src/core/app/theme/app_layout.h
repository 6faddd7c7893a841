#pragma once

#include <QtGlobal>
#include <algorithm>

namespace qb {

struct AppLayout {
    // How far the floating tab bar and the sheets sit above the window's bottom edge, for the view's
    // bottom padding.
    static qreal bottomBarInset(qreal bottomPadding) { return std::max<qreal>(bottomPadding - 12, 12); }
};

} // namespace qb
