#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/tappable_area.h"

#include <functional>

namespace qb {

class KitText;
// A provider's sign-in button: its mark, 12 px and its label on a fixed light fill (#E8E8E8, #0A0A0A
// text) that does not follow the theme, in a superellipse of radius 12 at least a tap zone plus 8 high.
// Without an action it is disabled.
class AuthSocialButton : public TappableArea {
    Q_OBJECT
public:
    static constexpr QRgb fill = 0xFFE8E8E8;
    static constexpr QRgb ink = 0xFF0A0A0A;
    using Label = std::function<QString(Language)>;

    AuthSocialButton(QWidget* icon, Label label, Action onPressed = {}, QWidget* parent = nullptr);

    QString label() const;

private:
    class Face;

    AuthSocialButton(Face* face, QWidget* icon, Label label, Action onPressed, QWidget* parent);

    void applyTexts();

    Label _label;
    Face* _face;
    KitText* _text;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

// "Continue with Google", with the painted Google mark.
class GoogleAuthButton : public AuthSocialButton {
    Q_OBJECT
public:
    explicit GoogleAuthButton(Action onPressed = {}, QWidget* parent = nullptr);
};

// "Continue with Apple", with the Apple mark.
class AppleAuthButton : public AuthSocialButton {
    Q_OBJECT
public:
    explicit AppleAuthButton(Action onPressed = {}, QWidget* parent = nullptr);
};

} // namespace qb
