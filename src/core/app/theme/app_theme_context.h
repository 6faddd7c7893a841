#pragma once

#include <QtGlobal>

class QWidget;

namespace qb {

struct AppInk;
struct TextTheme;

// What a view reads of the theme and density above it. The theme must be there (ThemeScope).
struct AppThemeContext {
    static const TextTheme& textTheme(const QWidget* from);
    static const TextTheme& textMuted(const QWidget* from);
    static const TextTheme& textDestructive(const QWidget* from);
    static const TextTheme& textTertiary(const QWidget* from);
    static const AppInk& ink(const QWidget* from);
    // The tap zone of the density scope above, or where there is none, of the theme's visual density.
    static qreal tapZone(const QWidget* from);
};

} // namespace qb
