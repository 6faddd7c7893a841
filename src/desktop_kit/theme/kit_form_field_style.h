#pragma once

#include "toolkit/text_style.h"

namespace qb {

// The texts around a form field (label above, description and error below) in each of its states.
struct KitFormFieldStyle {
    TextStyle label;
    TextStyle labelError;
    TextStyle labelDisabled;
    TextStyle labelDisabledError;
    TextStyle description;
    TextStyle descriptionDisabled;
    TextStyle error;
    TextStyle errorDisabled;

    bool operator==(const KitFormFieldStyle&) const = default;
};

} // namespace qb
