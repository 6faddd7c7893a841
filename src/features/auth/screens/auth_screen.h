/*
 * Declares the sign-in page and the state that decides how it looks. Presses set `_door`,
 * `_opening` or `_emailOpen`, the scope links report outside changes, and `apply()` turns these
 * and the auth state into enabled, lit and faded doors, the note and the banner. The widgets
 * belong to Qt's parent tree, so the pointers here own nothing.
 */
#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_button.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/screens/auth_email_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace qb {

class AuthBrandLight;
class AuthSocialButton;
class AuthUnfold;
class ContentEffect;
class HeightTransition;
class ScrollScaffold;
class ScrollView;
class StateCrossfade;

// The page shown while nobody is signed in: the Google, Apple and e-mail doors under the product's name,
// the error banner above them, the browser note while a provider sign-in waits, and the terms line. The
// guard replaces it once a sign-in succeeds.
class AuthScreen : public QWidget {
    Q_OBJECT
public:
    enum class Door { google, apple, email };
    static constexpr int maxWidth = 400;
    // What the other doors fade to while one of them is busy.
    static constexpr double fadedOpacity = 0.45;

    explicit AuthScreen(QWidget* parent = nullptr);
    ~AuthScreen() override;

    bool isBusy() const;
    // The door pressed last, none before the first press. It is kept after the attempt ends, so it
    // says that a door is at work only together with `isBusy()`.
    std::optional<Door> door() const { return _door; }
    bool emailOpen() const { return _emailOpen; }
    // The opacity a door shows now.
    double doorOpacity(Door door) const;
    // How often the banner was scrolled into view.
    int bannerScrolls() const { return _bannerScrolls; }

    AuthSocialButton* googleButton() const { return _google; }
    AuthSocialButton* appleButton() const { return _apple; }
    AuthBrandLight* googleLight() const { return _googleLight; }
    AuthBrandLight* appleLight() const { return _appleLight; }
    // Can be null once the form has taken the button's place, as `emailForm()` is before that.
    KitButton* emailButton() const { return _emailButton; }
    AuthEmailForm* emailForm() const { return _form; }
    AuthUnfold* banner() const { return _banner; }
    AuthUnfold* browserWait() const { return _browserWait; }
    // Null while the browser note is not shown.
    KitButton* cancelButton() const;
    QLabel* termsLine() const { return _terms; }
    ScrollScaffold* scaffold() const { return _scaffold; }

private:
    // What one door needs to fade. The animation's slot holds a pointer to it, so it must not be
    // moved or copied.
    struct Fade {
        QWidget* door = nullptr;
        ContentEffect* effect = nullptr;
        QVariantAnimation* animation = nullptr;
        // Null for the e-mail door until its form opens.
        AuthBrandLight* light = nullptr;
        // The value on screen now, also in the middle of a fade.
        double opacity = 1;
    };

    void apply();
    void applyTexts();
    void applyTheme();
    void fadeTo(Fade& fade, double opacity);
    void showBanner(const std::optional<QString>& text);
    void scrollToBanner();
    void openEmail();
    void _openDoor(Door door, std::function<QCoro::Task<>(AuthStateController&)> action);
    static QCoro::Task<> _openDoorRun(QPointer<AuthScreen> self,
                                      std::function<QCoro::Task<>(AuthStateController&)> action);
    void _press(Door door);
    QWidget* makeDoor(QWidget* button, Fade& fade);
    QWidget* makeBrowserNote();
    void cancelSignIn();

    // The text `showBanner()` saw last; `_press()` empties it.
    std::optional<QString> _lastError;
    std::optional<Door> _door;
    // True from a provider press until its attempt returns.
    bool _opening = false;
    // Set by `openEmail()` and not taken back.
    bool _emailOpen = false;
    int _bannerScrolls = 0;

    ScrollScaffold* _scaffold;
    ScrollView* _view;
    QWidget* _content;
    QLabel* _heroLead;
    QLabel* _heroRest;
    QLabel* _tagline;
    AuthUnfold* _banner;
    AuthSocialButton* _google;
    AuthSocialButton* _apple;
    AuthBrandLight* _googleLight;
    AuthBrandLight* _appleLight;
    AuthUnfold* _browserWait;
    QLabel* _or;
    StateCrossfade* _emailDoor;
    HeightTransition* _emailPlace;
    QPointer<KitButton> _emailButton;
    QPointer<AuthEmailForm> _form;
    QLabel* _terms;
    Fade _googleFade;
    Fade _appleFade;
    Fade _emailFade;
    // The links stand last and are therefore destroyed first, before the fades and pointers their
    // callbacks use.
    ScopeLink<AuthScope> _auth;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
