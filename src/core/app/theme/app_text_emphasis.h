#pragma once

#include "toolkit/text_style.h"

namespace qb {

// Heavier forms of a style along the weight ladder of the bundled faces (400, 500, 600, 700). A weight
// off the ladder counts as its first step; steps past the last stay at 700.
struct AppTextEmphasis {
    // One step heavier.
    static TextStyle emphasized(const TextStyle& style) { return heavier(style, 1); }
    // Two steps heavier.
    static TextStyle strong(const TextStyle& style) { return heavier(style, 2); }
    static TextStyle strongIf(const TextStyle& style, bool flag) { return flag ? strong(style) : style; }

    static TextStyle heavier(const TextStyle& style, int steps);
};

} // namespace qb
