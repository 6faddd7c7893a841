#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/auth/scope/auth_scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace qb {

class AuthBrandLight;
class AuthModeSelector;
class HeightTransition;
class KitButton;
class KitText;
class KitTextField;
class StateCrossfade;
class TappableArea;
class TextFieldController;

enum class AuthFormMode { signIn, register_ };

// The e-mail door: signing in or creating an account, the two fields, "Forgot password?" while signing
// in and the submit button over its light. Both fields are checked here before anything is sent;
// failures of the back end show in the screen's banner, not here.
class AuthEmailForm : public QWidget {
    Q_OBJECT
public:
    explicit AuthEmailForm(QWidget* parent = nullptr);
    ~AuthEmailForm() override;

    // The submit button's light burns (the e-mail door is the busy one).
    void setLit(bool lit);
    // The screen is busy; with a loading auth state it disables the form.
    void setBusy(bool busy);
    // Called just before the form starts an operation.
    void setOnPress(std::function<void()> onPress) { _onPress = std::move(onPress); }

    AuthFormMode mode() const { return _mode; }
    bool isDisabled() const;
    const std::optional<QString>& emailError() const { return _emailError; }
    const std::optional<QString>& passwordError() const { return _passwordError; }

    // None for a valid address (trimmed first by the caller).
    static std::optional<QString> validateEmail(const QString& email, Language language);
    static std::optional<QString> validatePassword(const QString& password, bool registering, Language language);

    KitTextField* emailField() const { return _emailField; }
    KitTextField* passwordField() const { return _passwordField; }
    AuthModeSelector* modeSelector() const { return _selector; }
    TappableArea* forgotPasswordLink() const { return _forgot; }
    KitButton* submitButton() const { return _submitButton; }
    AuthBrandLight* submitLight() const { return _light; }

    // What pressing submit and "Forgot password?" run.
    void submit();
    void forgotPassword();
    void _selectMode(AuthFormMode mode);

private:
    QCoro::Task<> _submit();
    QCoro::Task<> _forgotPassword();
    void apply();
    void applyTexts();
    void showErrors();
    Language language() const;

    AuthFormMode _mode = AuthFormMode::signIn;
    bool _lit = false;
    bool _busy = false;
    std::function<void()> _onPress;
    TextFieldController* _email;
    TextFieldController* _password;
    QString _emailText;
    QString _passwordText;
    std::optional<QString> _emailError;
    std::optional<QString> _passwordError;
    AuthModeSelector* _selector;
    KitTextField* _emailField;
    KitTextField* _passwordField;
    QWidget* _forgotRow;
    TappableArea* _forgot;
    QLabel* _forgotText;
    HeightTransition* _forgotPlace;
    KitButton* _submitButton;
    StateCrossfade* _submitLabel;
    AuthBrandLight* _light;
    ScopeLink<AuthScope> _auth;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
