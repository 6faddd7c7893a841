#pragma once

#include "core/data/models/language.h"

#include <QString>
#include <optional>

namespace qb {

// The plural categories our two languages use.
enum class PluralCategory { one, few, many, other };

// The category of a whole number: English one for 1, other for the rest; Russian one when n mod 10 is 1
// and n mod 100 is not 11, few when n mod 10 is 2 to 4 and n mod 100 is not 12 to 14, many otherwise.
PluralCategory pluralCategory(qint64 n, Language language);

// The texts of one plural message; "%1" stands for the number. `zero` and `one` also serve as the
// explicit forms for exactly 0 and 1, which win over the category; a missing form falls back to `other`.
struct PluralForms {
    std::optional<QString> zero = {};
    std::optional<QString> one = {};
    std::optional<QString> few = {};
    std::optional<QString> many = {};
    QString other = {};
};

// The form for n with the number filled in as plain decimal digits.
QString pluralText(qint64 n, Language language, const PluralForms& forms);

} // namespace qb
