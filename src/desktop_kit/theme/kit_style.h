#pragma once

#include "desktop_kit/theme/kit_form_field_style.h"

namespace qb {

// Styles every kit control shares.
struct KitStyle {
    KitFormFieldStyle formFieldStyle;

    bool operator==(const KitStyle&) const = default;
};

} // namespace qb
