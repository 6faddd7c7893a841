#pragma once

#include <QString>
#include <functional>

namespace qb {

// One secondary action, built by the feature each time its menu or sheet opens. The label is plain text.
struct ContextMenuAction {
    char32_t icon = 0; // a glyph of the line-icon font
    QString label = {};
    std::function<void()> onTap = {};
    bool destructive = false;
};

} // namespace qb
