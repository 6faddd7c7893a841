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

    static KitFormFieldStyle lerp(const KitFormFieldStyle& a, const KitFormFieldStyle& b, double t)
    {
        KitFormFieldStyle out;
        for (TextStyle KitFormFieldStyle::*text :
             {&KitFormFieldStyle::label, &KitFormFieldStyle::labelError, &KitFormFieldStyle::labelDisabled,
              &KitFormFieldStyle::labelDisabledError, &KitFormFieldStyle::description,
              &KitFormFieldStyle::descriptionDisabled, &KitFormFieldStyle::error, &KitFormFieldStyle::errorDisabled})
            out.*text = TextStyle::lerp(a.*text, b.*text, t);
        return out;
    }

    bool operator==(const KitFormFieldStyle&) const = default;
};

} // namespace qb
