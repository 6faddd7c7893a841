/*
 * Builds the form for signing in or registering by e-mail and runs its two operations. submit()
 * and forgotPassword() are the guarded entry points: only while the form is enabled do they start
 * a detached coroutine, which checks the input, reports the press and awaits the auth controller.
 * The mode decides the texts, the password rule and the controller call. Scope changes and setters
 * lead to apply() and applyTexts(), which push the state into the child widgets.
 */
#include "features/auth/screens/auth_email_form.h"

#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/text_label.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "desktop_kit/toaster.h"
#include "features/auth/auth_texts.h"
#include "features/auth/screens/auth_brand_light.h"
#include "features/auth/screens/auth_mode_selector.h"
#include "features/auth/screens/height_transition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qb {

namespace {

using namespace std::chrono_literals;

constexpr int kMinimumPassword = 6;

// A text of the field changed (not just its selection): the error it shows goes.
void clearOnChange(TextFieldController* field, QString& last, std::optional<QString>& error, auto shown)
{
    // Moving the caret leaves the text equal to `last`, so the error stays; typing the first
    // letter into an empty field changes it from "" and clears that field's error only.
    if (field->text() == last)
        return;
    last = field->text();
    if (error) {
        error.reset();
        shown();
    }
}

} // namespace

// The scope callbacks use widgets that exist only once the body has created them, so none may run
// before that. The closing applyTexts() fills in the texts, errors and enabled state for the first
// time.
AuthEmailForm::AuthEmailForm(QWidget* parent)
    : QWidget(parent), _email(new TextFieldController({}, this)), _password(new TextFieldController({}, this)),
      _auth(this, &AuthScope::stateChanged, [this](AuthScope&) { apply(); }),
      _theme(this, &ThemeScope::themeSettled,
             [this](ThemeScope& theme) {
                 applyTextStyle(_forgotText, AppThemeContext::textMuted(this).labelMedium);
                 _light->setColors({theme.theme()->colorScheme.primary});
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { applyTexts(); })
{
    _selector = new AuthModeSelector(
        [this](int index) { _selectMode(index == 0 ? AuthFormMode::signIn : AuthFormMode::register_); });

    _emailField = new KitTextField(_email);
    _emailField->setInputKind(KitTextField::InputKind::email);
    _emailField->setAction(KitTextField::Action::next);
    _emailField->setClearable(false);
    _passwordField = new KitTextField(_password);
    _passwordField->setObscured(true);
    connect(_passwordField, &KitTextField::submitted, this, [this] { submit(); });
    connect(_email, &TextFieldController::valueChanged, this,
            [this] { clearOnChange(_email, _emailText, _emailError, [this] { showErrors(); }); });
    connect(_password, &TextFieldController::valueChanged, this,
            [this] { clearOnChange(_password, _passwordText, _passwordError, [this] { showErrors(); }); });

    _forgotText = plainTextLabel(nullptr);
    _forgotText->setContentsMargins(4, 2, 4, 2);
    _forgot = new TappableArea([this] { forgotPassword(); }, _forgotText, 4);
    _forgotRow = new QWidget;
    auto* forgotLine = new QHBoxLayout(_forgotRow);
    // The 8 px above the link belong to the row, so they are hidden with it while registering; the
    // 24 px before the submit button are the column's own and stay.
    forgotLine->setContentsMargins(0, 8, 0, 0);
    forgotLine->addStretch(1);
    forgotLine->addWidget(_forgot);
    _forgotPlace = new HeightTransition(_forgotRow, 200ms);

    _submitLabel = new StateCrossfade;
    _submitButton = new KitButton(KitButton::Variant::primary, _submitLabel);
    _submitButton->setOnPressed([this] { submit(); });
    _light = new AuthBrandLight(_submitButton, {});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_selector);
    column->addSpacing(24);
    column->addWidget(_emailField);
    column->addSpacing(24);
    column->addWidget(_passwordField);
    column->addWidget(_forgotPlace);
    column->addSpacing(24);
    column->addWidget(_submitButton);
    applyTexts();
}

AuthEmailForm::~AuthEmailForm() = default;

void AuthEmailForm::setLit(bool lit)
{
    if (lit == _lit)
        return;
    _lit = lit;
    apply();
}

void AuthEmailForm::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    apply();
}

bool AuthEmailForm::isDisabled() const
{
    const AuthScope* auth = _auth.get();
    // Without an auth scope above the form, only the busy flag counts.
    return _busy || (auth && auth->state().stateType == StateType::loading);
}

Language AuthEmailForm::language() const
{
    return AppLocalizationsScope::languageAt(this);
}

void AuthEmailForm::apply()
{
    const bool disabled = isDisabled();
    // The two text fields are not switched here and the password field can still emit submitted;
    // submit() therefore checks isDisabled() itself and does not rely on the disabled button.
    _selector->setEnabled(!disabled);
    _forgot->setEnabled(!disabled);
    _submitButton->setEnabled(!disabled);
    _light->setActive(_lit);
    _light->setEnabled(!disabled);
}

void AuthEmailForm::applyTexts()
{
    const Language language = this->language();
    const bool signingIn = _mode == AuthFormMode::signIn;
    _selector->setSelected(signingIn ? 0 : 1, language);
    _emailField->setLabel(AuthTexts::email(language));
    _emailField->setHint(AuthTexts::emailHint(language));
    _passwordField->setLabel(AuthTexts::password(language));
    _forgotText->setText(AuthTexts::forgotPassword(language));
    // Resetting a password makes sense only for an existing account, so the link shows only while
    // signing in.
    _forgotRow->setVisible(signingIn);
    const QString submitText = signingIn ? AuthTexts::signIn(language) : AuthTexts::createAccount(language);
    auto* label = new KitText(submitText);
    label->setAlignment(Qt::AlignCenter);
    _submitLabel->setContent(QVariant(int(_mode)), label);
    _submitButton->setAccessibleName(submitText);
    showErrors();
    apply();
}

void AuthEmailForm::showErrors()
{
    // A field without an error gets an empty string, which also takes away a message set earlier.
    _emailField->setError(_emailError.value_or(QString()));
    _passwordField->setError(_passwordError.value_or(QString()));
}

std::optional<QString> AuthEmailForm::validateEmail(const QString& email, Language language)
{
    // White space in the Unicode sense, the whole text.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (email.isEmpty())
        return AuthTexts::enterEmail(language);
    if (!pattern.match(email).hasMatch())
        return AuthTexts::enterValidEmail(language);
    return std::nullopt;
}

std::optional<QString> AuthEmailForm::validatePassword(const QString& password, bool registering, Language language)
{
    if (password.isEmpty())
        return AuthTexts::enterPassword(language);
    // The minimum applies only to new passwords, so a shorter existing one can still be sent to
    // sign in. size() counts UTF-16 units: "abcde" is refused and "abcdef" accepted when
    // registering.
    if (registering && password.size() < kMinimumPassword)
        return AuthTexts::passwordTooShort(language);
    return std::nullopt;
}

void AuthEmailForm::submit()
{
    if (!isDisabled())
        spawnDetached(_submit(), QStringLiteral("submit the e-mail form"));
}

void AuthEmailForm::forgotPassword()
{
    if (!isDisabled())
        spawnDetached(_forgotPassword(), QStringLiteral("send a password reset"));
}

QCoro::Task<> AuthEmailForm::_submit()
{
    // The form can be destroyed while the coroutine is suspended, so `self` is tested after the
    // haptic wait before any member is used. Language, mode and input are copied up front, so
    // later edits do not alter this attempt.
    QPointer self = this;
    const Language language = this->language();
    const bool registering = _mode == AuthFormMode::register_;
    QString email = _email->text().trimmed();
    QString password = _password->text();
    // Both checks run before the early return, so two bad fields show their errors together. Only
    // the e-mail is trimmed; spaces in a password are kept.
    _emailError = validateEmail(email, language);
    _passwordError = validatePassword(password, registering, language);
    showErrors();
    if (_emailError || _passwordError)
        co_return;
    co_await HapticFeedbackHelper::mediumImpact();
    if (!self)
        co_return;
    if (_onPress)
        _onPress();
    AuthStateController& controller = AuthScope::controllerOf(this);
    // A successful sign-in replaces the page while this waits: nothing here touches it afterwards.
    if (registering)
        co_await controller.registerWithEmail(std::move(email), std::move(password));
    else
        co_await controller.signInWithEmail(std::move(email), std::move(password));
}

QCoro::Task<> AuthEmailForm::_forgotPassword()
{
    QPointer self = this;
    const Language language = this->language();
    QString email = _email->text().trimmed();
    // Only the address matters for a reset, so the password is neither checked nor its error
    // changed.
    _emailError = validateEmail(email, language);
    showErrors();
    if (_emailError)
        co_return;
    co_await HapticFeedbackHelper::lightImpact();
    if (!self)
        co_return;
    if (_onPress)
        _onPress();
    co_await AuthScope::controllerOf(this).resetPassword(std::move(email));
    // The outcome is read from the auth state: an error there suppresses the success toast. `self`
    // is tested first because the scope lookup needs a living form.
    if (!self || AuthScope::stateOf(this).error)
        co_return;
    KitToast toast;
    toast.title = AuthTexts::resetSent(language);
    Toaster::of(this).show(std::move(toast));
}

void AuthEmailForm::_selectMode(AuthFormMode mode)
{
    if (mode == _mode)
        return;
    // The mode is set before applyTexts(), which reads it and also clears the fields' errors
    // through showErrors(). The controller's error goes too, as it belongs to the previous mode's
    // attempt; the typed text stays.
    _mode = mode;
    _emailError.reset();
    _passwordError.reset();
    AuthScope::controllerOf(this).clearError();
    applyTexts();
}

} // namespace qb
