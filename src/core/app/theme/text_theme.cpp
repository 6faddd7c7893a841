#include "core/app/theme/text_theme.h"

namespace qb {

std::span<const TextTheme::Slot> TextTheme::slots()
{
    static const Slot table[] = {
        {"displayLarge", &TextTheme::displayLarge},     {"displayMedium", &TextTheme::displayMedium},
        {"displaySmall", &TextTheme::displaySmall},     {"headlineLarge", &TextTheme::headlineLarge},
        {"headlineMedium", &TextTheme::headlineMedium}, {"headlineSmall", &TextTheme::headlineSmall},
        {"titleLarge", &TextTheme::titleLarge},         {"titleMedium", &TextTheme::titleMedium},
        {"titleSmall", &TextTheme::titleSmall},         {"bodyLarge", &TextTheme::bodyLarge},
        {"bodyMedium", &TextTheme::bodyMedium},         {"bodySmall", &TextTheme::bodySmall},
        {"labelLarge", &TextTheme::labelLarge},         {"labelMedium", &TextTheme::labelMedium},
        {"labelSmall", &TextTheme::labelSmall},
    };
    return table;
}

TextTheme TextTheme::lerp(const TextTheme& a, const TextTheme& b, double t)
{
    TextTheme out;
    for (const Slot& slot : slots())
        out.*slot.member = TextStyle::lerp(a.*slot.member, b.*slot.member, t);
    return out;
}

} // namespace qb
