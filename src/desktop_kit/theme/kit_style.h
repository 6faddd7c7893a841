#pragma once

#include "desktop_kit/theme/kit_form_field_style.h"

namespace qb {

// Styles every kit control shares.
struct KitStyle {
    KitFormFieldStyle formFieldStyle;

    static KitStyle lerp(const KitStyle& a, const KitStyle& b, double t)
    {
        return {KitFormFieldStyle::lerp(a.formFieldStyle, b.formFieldStyle, t)};
    }

    bool operator==(const KitStyle&) const = default;
};

} // namespace qb
