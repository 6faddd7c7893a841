#pragma once

#include "toolkit/text_style.h"

namespace qb {

struct KitColors;

// The kit's ladder of text sizes in one family. Touch mode moves every step up by two pixels.
struct KitTypeface {
    TextStyle xs2;
    TextStyle xs;
    TextStyle sm;
    TextStyle md; // ordinary text: 14 pixels, 16 in touch mode
    TextStyle lg;
    TextStyle xl;

    static KitTypeface inherit(const KitColors& colors, bool touch, const QString& fontFamily);
    static KitTypeface lerp(const KitTypeface& a, const KitTypeface& b, double t);

    bool operator==(const KitTypeface&) const = default;
};

} // namespace qb
