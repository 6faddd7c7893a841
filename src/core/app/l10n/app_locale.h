#pragma once

#include "core/data/models/enum_names.h"

#include <QString>
#include <optional>

namespace qb {

// The language the user chose: the system's, English or Russian. Stored by name under "app_locale".
enum class AppLocale { system, en, ru };
template <> struct EnumNames<AppLocale> {
    static constexpr std::array<std::string_view, 3> names{"system", "en", "ru"};
};

namespace AppLocaleX {
// The value named exactly by the code; system for none or any other text.
AppLocale fromLanguageCode(const std::optional<QString>& code);
} // namespace AppLocaleX

} // namespace qb
