/*
 * Builds the sign-in page once in the constructor and afterwards changes it in place. Auth state
 * changes and presses alike end in `apply()`, which derives which doors are enabled, lit or faded,
 * whether the browser note shows and what the banner says. A provider press goes through
 * `_openDoor`, `_press` and the detached `_openDoorRun`, with `_opening` keeping the page busy
 * meanwhile; the e-mail button instead gives its place to a form. Language changes refill the
 * labels and then run `apply()` too, while theme changes only restyle.
 */
#include "features/auth/screens/auth_screen.h"

#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/text_label.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/auth/auth_texts.h"
#include "features/auth/screens/auth_brand_light.h"
#include "features/auth/screens/auth_email_form.h"
#include "features/auth/screens/auth_error_banner.h"
#include "features/auth/screens/auth_error_text.h"
#include "features/auth/screens/auth_mode_selector.h"
#include "features/auth/screens/auth_social_button.h"
#include "features/auth/screens/auth_terms_line.h"
#include "features/auth/screens/auth_unfold.h"
#include "features/auth/screens/height_transition.h"
#include "toolkit/content_effect.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace qb {

namespace {

using namespace std::chrono_literals;

constexpr char32_t kEnvelope = LucideGlyph::mail;
const QString kProductName = QStringLiteral("Quillbay");

// Keeps the scrolled content at least as tall as the view, so the flexible space can fill it.
class FillViewport : public QObject {
public:
    // The filter is a child of the view it watches, so the two go together and nobody else has to
    // own it.
    FillViewport(QWidget* view, QWidget* content) : QObject(view), _content(content) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a minimum is set: content taller than the view keeps its own height and scrolls.
        if (event->type() == QEvent::Resize)
            _content->setMinimumHeight(static_cast<QWidget*>(watched)->height());
        // The event is merely observed; true would keep the resize from the view itself.
        return false;
    }

private:
    QWidget* _content;
};

// A row that holds `child` centred, at most `width` wide.
QWidget* centred(QWidget* child, int width)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    child->setMaximumWidth(width);
    // Stretched, not aligned: an aligned child would shrink to its size hint.
    line->addStretch(1);
    // The child takes nearly the whole row until it meets its maximum width, and the two stretches
    // share what is left. At most 400 wide in a row of 1000, it leaves 300 free on each side.
    line->addWidget(child, 1000);
    line->addStretch(1);
    return row;
}

} // namespace

AuthScreen::AuthScreen(QWidget* parent)
    : QWidget(parent), _auth(this, &AuthScope::stateChanged, [this](AuthScope&) { apply(); }),
      // Stock labels take their palette once a theme change has settled, not on every frame of it.
      _theme(this, &ThemeScope::themeSettled, [this](ThemeScope&) { applyTheme(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { applyTexts(); })
{
    setObjectName(QStringLiteral("auth"));
    auto* column = new QWidget;
    column->setMaximumWidth(maxWidth);
    auto* doors = new QVBoxLayout(column);
    doors->setContentsMargins(0, 0, 0, 0);
    doors->setSpacing(0);

    // The product's name: its first word in the headline, the rest muted.
    _heroLead = plainTextLabel(nullptr);
    _heroRest = plainTextLabel(nullptr);
    auto* hero = new QHBoxLayout;
    hero->setSpacing(0);
    hero->addStretch(1);
    hero->addWidget(_heroLead);
    hero->addWidget(_heroRest);
    hero->addStretch(1);
    doors->addLayout(hero);
    doors->addSpacing(6);
    _tagline = plainTextLabel(nullptr);
    _tagline->setAlignment(Qt::AlignHCenter);
    _tagline->setWordWrap(true);
    doors->addWidget(_tagline);
    doors->addSpacing(48);

    _banner = AuthErrorBanner::makeSwitcher();
    doors->addWidget(_banner);

    _google = new GoogleAuthButton([this] {
        _openDoor(Door::google, [](AuthStateController& controller) { return controller.signInWithGoogle(); });
    });
    _googleLight =
        new AuthBrandLight(_google, {QColor(0x4285F4), QColor(0xEA4335), QColor(0xFBBC05), QColor(0x34A853)});
    doors->addWidget(makeDoor(_google, _googleFade));
    // May be set after `makeDoor()`, whose slot looks the light up in the fade at each step.
    _googleFade.light = _googleLight;
    doors->addSpacing(12);
    _apple = new AppleAuthButton([this] {
        _openDoor(Door::apple, [](AuthStateController& controller) { return controller.signInWithApple(); });
    });
    // No colours yet: `applyTheme()` fills in the theme's onSurface, whereas the Google colours
    // above are fixed.
    _appleLight = new AuthBrandLight(_apple, {});
    doors->addWidget(makeDoor(_apple, _appleFade));
    _appleFade.light = _appleLight;

    _browserWait = new AuthUnfold(QMargins(0, 16, 0, 0));
    doors->addWidget(_browserWait);
    doors->addSpacing(24);

    auto* divider = new QHBoxLayout;
    divider->setSpacing(16);
    _or = plainTextLabel(nullptr);
    divider->addWidget(new Hairline(Qt::Horizontal), 1, Qt::AlignVCenter);
    divider->addWidget(_or);
    divider->addWidget(new Hairline(Qt::Horizontal), 1, Qt::AlignVCenter);
    doors->addLayout(divider);
    doors->addSpacing(16);

    _emailDoor = new StateCrossfade;
    _emailButton = new KitButton(KitButton::Variant::outline, QString());
    _emailButton->setLeading(new KitIcon(kEnvelope, 18));
    _emailButton->setOnPressed([this] { openEmail(); });
    // The key false stands for the button; `openEmail()` uses true for the form.
    _emailDoor->setContent(false, _emailButton);
    _emailPlace = new HeightTransition(_emailDoor, 300ms);
    // The fade wraps the place rather than the button, so it goes on working once the form stands
    // there.
    doors->addWidget(makeDoor(_emailPlace, _emailFade));

    _terms = new AuthTermsLine;
    _content = new QWidget;
    auto* page = new QVBoxLayout(_content);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(0);
    // Spare height is split 1 : 2 about the column: of 90 px, 30 go above it and 60 between it and
    // the terms line. `FillViewport` is what makes a short page tall enough to have any.
    page->addStretch(1);
    page->addWidget(centred(column, maxWidth));
    page->addStretch(2);
    page->addWidget(centred(_terms, maxWidth));

    _view = new ScrollView;
    _view->setContent(_content);
    new FillViewport(_view, _content);
    _scaffold = new ScrollScaffold({.body = _view, .topInset = 0});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_scaffold);
    // Comes last because it ends in `apply()`, which touches the doors, lights, note and banner
    // made above.
    applyTexts();
}

AuthScreen::~AuthScreen() = default;

// Wraps `button` in a widget that carries the opacity effect and fills in `fade` for `fadeTo()`.
// The slot keeps the address of `fade`, so it must be a member of the screen and not a local or a
// copy.
QWidget* AuthScreen::makeDoor(QWidget* button, Fade& fade)
{
    auto* door = new QWidget;
    auto* box = new QVBoxLayout(door);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(button);
    fade.door = door;
    fade.effect = new ContentEffect(door);
    door->setGraphicsEffect(fade.effect);
    fade.animation = new TimedAnimation(door);
    fade.animation->setDuration(200);
    fade.animation->setEasingCurve(QEasingCurve::OutCubic);
    Fade* target = &fade;
    // The opacity is stored as well as applied, so that a fade broken off halfway can start again
    // from what is on screen. The light is told separately, and the check is needed because the
    // e-mail door has none until its form is open.
    connect(fade.animation, &QVariantAnimation::valueChanged, door, [target](const QVariant& value) {
        target->opacity = value.toDouble();
        target->effect->setOpacity(target->opacity);
        if (target->light)
            target->light->setFade(target->opacity);
    });
    return door;
}

// `_opening` covers the pause before a provider attempt starts, when the auth state need not say
// loading yet. Either of the two is enough to lock the doors.
bool AuthScreen::isBusy() const
{
    const AuthScope* auth = _auth.get();
    return _opening || (auth && auth->state().stateType == StateType::loading);
}

double AuthScreen::doorOpacity(Door door) const
{
    switch (door) {
    case Door::google:
        return _googleFade.opacity;
    case Door::apple:
        return _appleFade.opacity;
    case Door::email:
        break;
    }
    return _emailFade.opacity;
}

// Looked up each time, because the note and its button are made anew whenever the note is shown.
// Null while there is no note.
KitButton* AuthScreen::cancelButton() const
{
    QWidget* note = _browserWait->child();
    return note ? note->findChild<KitButton*>() : nullptr;
}

// Moves a door towards `opacity` from whatever it shows now, so a change of direction does not
// jump: turned back at 0.7 on the way to 0.45, it runs from 0.7 to 1.
void AuthScreen::fadeTo(Fade& fade, double opacity)
{
    // A running fade is judged by where it is heading, a resting one by where it stands. `apply()`
    // runs often, and without this each call would start the same fade over.
    const bool running = fade.animation->state() == QAbstractAnimation::Running;
    if ((running ? fade.animation->endValue().toDouble() : fade.opacity) == opacity)
        return;
    fade.animation->stop();
    fade.animation->setStartValue(fade.opacity);
    fade.animation->setEndValue(opacity);
    fade.animation->start();
}

// Brings the whole page in line with the auth state, `_door` and `_opening`. It works out
// everything from these each time, so it can be called after any change, in any number.
void AuthScreen::apply()
{
    const AuthScope* auth = _auth.get();
    if (!auth)
        return;
    const AuthState& state = auth->state();
    const bool busy = isBusy();
    // While busy, only the pressed door is lit and stays at full opacity. With Google pressed,
    // Google shows 1.0 and Apple and e-mail 0.45; when idle, all three show 1.0 and none is lit.
    const auto lit = [&](Door door) { return busy && _door == door; };
    const auto shown = [&](Door door) { return !busy || lit(door) ? 1.0 : fadedOpacity; };

    // An empty action is what disables a provider button, so the real one has to be given back
    // when the page is idle again.
    _google->setOnTap(busy ? TappableArea::Action() : [this] {
        _openDoor(Door::google, [](AuthStateController& controller) { return controller.signInWithGoogle(); });
    });
    _apple->setOnTap(busy ? TappableArea::Action() : [this] {
        _openDoor(Door::apple, [](AuthStateController& controller) { return controller.signInWithApple(); });
    });
    _googleLight->setActive(lit(Door::google));
    _googleLight->setEnabled(!busy);
    _appleLight->setActive(lit(Door::apple));
    _appleLight->setEnabled(!busy);
    // The button and the form are guarded pointers: the form is null until the e-mail door opens,
    // and the button is null once it has been destroyed.
    if (_emailButton)
        _emailButton->setEnabled(!busy);
    if (_form) {
        _form->setLit(lit(Door::email));
        _form->setBusy(busy);
    }
    fadeTo(_googleFade, shown(Door::google));
    fadeTo(_appleFade, shown(Door::apple));
    fadeTo(_emailFade, shown(Door::email));

    // Keyed by the language too, so the note is made again in a new one.
    const Language language = AppLocalizationsScope::languageAt(this);
    // The old note and its focus are taken down before `show()`, which may replace the note and
    // with it the widget that had the focus.
    QWidget* note = _browserWait->child();
    const FocusHandOver noteFocus = FocusHandOver::ofFocusIn(note);
    _browserWait->show(state.awaitingBrowser ? std::optional<QString>(QString::number(int(language))) : std::nullopt,
                       [this] { return makeBrowserNote(); });
    if (_browserWait->child() != note) {
        // The door pressed from the keyboard leaves the focus on the note's Cancel. A note that folds away
        // takes its Cancel along: back to the door that started the wait.
        KitButton* cancel = cancelButton();
        // Cancel takes the focus only if nothing has it or a provider door does; a focus in the
        // e-mail form, for one, stays where it is.
        const QWidget* focus = window()->focusWidget();
        if (!noteFocus.isEmpty())
            noteFocus.to(cancel ? static_cast<QWidget*>(cancel) : _door == Door::apple ? _apple : _google);
        else if (cancel && (!focus || focus == _google || focus == _apple))
            handFocusTo(cancel, this);
    }
    // The sentence is made again on each call, so a change of language alone gives the banner a
    // new text.
    showBanner(authErrorText(state.error, language));
}

// A new text scrolls the banner into view once the frame has laid it out; the same text again does not.
void AuthScreen::showBanner(const std::optional<QString>& text)
{
    AuthErrorBanner::switcher(*_banner, text);
    const bool fresh = text && text != _lastError;
    // Stored even when it is none, so an error that was cleared and then returns counts as new.
    _lastError = text;
    if (fresh)
        QMetaObject::invokeMethod(this, &AuthScreen::scrollToBanner, Qt::QueuedConnection);
}

void AuthScreen::scrollToBanner()
{
    ++_bannerScrolls;
    // Measured against the content, not the view, so the result does not depend on how far the
    // page is scrolled.
    const double top = _banner->mapTo(_content, QPoint(0, 0)).y();
    // The furthest the page can scroll, never below 0 so that the clamp has a valid range. With
    // content 900 high in a view of 700 it is 200, and a banner at 260 then scrolls to 200.
    const double end = std::max(0, _content->height() - _view->height());
    _view->animateTo(std::clamp(top, 0.0, end), 300ms, QEasingCurve::OutCubic);
}

// Makes a fresh note for the unfold. Language and text style are read at the screen, since the
// note has no parent yet through which to find them.
QWidget* AuthScreen::makeBrowserNote()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    auto* note = new QWidget;
    auto* column = new QVBoxLayout(note);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel* text = plainTextLabel(nullptr);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    text->setText(AuthTexts::browserWait(language));
    applyTextStyle(text, AppThemeContext::textMuted(this).bodySmall);
    column->addWidget(text);
    auto* cancel = new KitButton(KitButton::Variant::ghost, AuthTexts::cancel(language));
    cancel->setOnPressed([this] { cancelSignIn(); });
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    return note;
}

// Only asks the controller to cancel. `_opening` is left alone: `_openDoorRun()` clears it when
// the attempt it waits for returns.
void AuthScreen::cancelSignIn()
{
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("tap for cancel"));
    AuthScope::controllerOf(this).cancelSignIn();
}

void AuthScreen::openEmail()
{
    // The form is made once; a second press, or one during an attempt, does nothing.
    if (_emailOpen || isBusy())
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("tap for the e-mail door"));
    // Pressed from the keyboard, the button goes with the focus: on to the form's first control.
    const FocusHandOver pressed = FocusHandOver::ofFocusIn(_emailDoor);
    _emailOpen = true;
    _form = new AuthEmailForm;
    _form->setOnPress([this] { _press(Door::email); });
    _emailDoor->setContent(true, _form);
    // From here the e-mail fade dims the form's submit light along with the door.
    _emailFade.light = _form->submitLight();
    // Gives the new form its busy and lit state, which earlier calls could not do as there was no
    // form.
    apply();
    pressed.to(_form->modeSelector()->slotButton(_form->modeSelector()->selected()));
}

// Records which door the attempt belongs to before `apply()` reads it. The e-mail form comes here
// directly, without `_opening`, so for it the page turns busy only through the auth state.
void AuthScreen::_press(Door door)
{
    _door = door;
    apply();
    // The attempt clears the error, but the screen may see the clear and the next failure in one update:
    // from here the banner's text counts as new, so the same failure again scrolls into view again.
    _lastError.reset();
}

// Starts a provider attempt unless one is under way.
void AuthScreen::_openDoor(Door door, std::function<QCoro::Task<>(AuthStateController&)> action)
{
    if (isBusy())
        return;
    spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("tap for a sign-in door"));
    // Set before `_press()`, whose `apply()` must already find the page busy to disable the doors
    // and light the pressed one.
    _opening = true;
    _press(door);
    spawnDetached(_openDoorRun(this, std::move(action)), QStringLiteral("open a sign-in door"));
}

// Static, with a guarded pointer instead of `this`, because the screen can be destroyed while the
// coroutine is suspended. `action` is taken by value and so lives in the coroutine's frame until
// the end.
QCoro::Task<> AuthScreen::_openDoorRun(QPointer<AuthScreen> self,
                                       std::function<QCoro::Task<>(AuthStateController&)> action)
{
    co_await Sleeper::current().sleep(300ms);
    // Checked after each wait, before the screen is touched again.
    if (!self)
        co_return;
    QCoro::Task<> running = action(AuthScope::controllerOf(self));
    co_await std::move(running);
    if (!self)
        co_return;
    // Unlocks the doors; `apply()` must follow, as the flag alone changes nothing on screen.
    self->_opening = false;
    self->apply();
}

void AuthScreen::applyTexts()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    // A name of two words is cut before the space, which stays at the head of the muted part
    // because the row has no spacing: "One Two" gives "One" and " Two". Without a space the index
    // is -1, the whole name goes to the headline and the second label is hidden.
    const qsizetype space = kProductName.indexOf(u' ');
    _heroLead->setText(space < 0 ? kProductName : kProductName.left(space));
    _heroRest->setText(space < 0 ? QString() : kProductName.mid(space));
    _heroRest->setVisible(space >= 0);
    _tagline->setText(AuthTexts::tagline(language));
    _or->setText(AuthTexts::orDivider(language));
    if (_emailButton)
        _emailButton->setLabel(new KitText(AuthTexts::continueWithEmail(language)));
    // The banner's sentence and the browser note depend on the language too, and both are renewed
    // there.
    apply();
}

void AuthScreen::applyTheme()
{
    const TextTheme& text = AppThemeContext::textTheme(this);
    const TextTheme& muted = AppThemeContext::textMuted(this);
    applyTextStyle(_heroLead, text.headlineMedium);
    applyTextStyle(_heroRest, muted.headlineMedium);
    applyTextStyle(_tagline, AppThemeContext::textTertiary(this).bodyMedium);
    applyTextStyle(_or, muted.labelMedium);
    // The Apple light takes its one colour from the theme, so it has to be set again with each
    // settled change.
    _appleLight->setColors({ThemeScope::of(this).colorScheme.onSurface});
    // The browser note, while it is shown, follows too.
    if (QLabel* note = _browserWait->child() ? _browserWait->child()->findChild<QLabel*>() : nullptr)
        applyTextStyle(note, muted.bodySmall);
}

} // namespace qb
