#pragma once

#include "toolkit/scope.h"
#include "toolkit/theme_extensions.h"

namespace qb {

// The theme as libraries below the application see it: its extensions, and a signal on every change
// (every frame of a transition). The application's theme scope derives from it.
class ThemeScopeBase : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "Theme";

    explicit ThemeScopeBase(QWidget* host);

    virtual const ThemeExtensions& extensions() const = 0;

Q_SIGNALS:
    void themeChanged();
};

} // namespace qb
