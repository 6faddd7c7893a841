/*
 * Shows the account page, where the user changes photo, name and username, signs out or deletes
 * the account. A change of profile or language runs apply(), which hands inputs to the photo view,
 * options to the tiles and the identity to its row. Actions go the other way, as coroutines that
 * call a controller and report failure by a toast or by the text a save returns. A new photo is
 * picked, decoded, cropped and uploaded, while _pending, _uploaded and _photoBusy decide what the
 * photo view shows. The photo and delete coroutines check a QPointer after a wait before touching
 * the widget.
 */
#include "features/profile/screens/account/edit_profile_content.h"

#include "core/app/config/app_config.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/models/profile_rules.h"
#include "features/profile/models/update_profile_request.h"
#include "features/profile/screens/account/account_texts.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/avatar_pipeline.h"
#include "features/profile/screens/account/edit_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/layout_relay.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_group.h"
#include "platform/photo_picker.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kNameGlyph = LucideGlyph::user;
constexpr char32_t kUsernameGlyph = LucideGlyph::atSign;
constexpr char32_t kSignOutGlyph = LucideGlyph::logOut;
constexpr char32_t kDeleteGlyph = LucideGlyph::userX;
constexpr char32_t kIdentityGlyph = LucideGlyph::keyRound;
constexpr qreal kIdentityIconSize = 18;
constexpr int kPhotoGap = 24;
constexpr int kDeleteGap = 64;
constexpr int kBelowAvatar = 8;
constexpr int kBetweenActions = 16;
constexpr qreal kPhotoLoader = 16;
constexpr qreal kActionRadius = 8;
// Room round a photo action's words for its highlight and ring.
constexpr QMargins kActionPadding(8, 4, 8, 4);
constexpr int kMarkGap = 2;
// Both limits are inclusive and compared with QString::size(), which counts UTF-16 units: an emoji
// outside the basic plane counts as two, so one such emoji alone meets the minimum.
constexpr int kNameMin = 2;
constexpr int kNameMax = 16;

QString supportAddress()
{
    return AppConfig::current().supportEmail;
}

// A tile's removed mark, start-aligned, when moderation removed its field.
std::function<QWidget*()> markOf(const std::optional<ModerationRule>& rule,
                                 QString (*sentence)(const QString&, Language), Language language)
{
    // An empty function, rather than one that returns null, tells the tile that there is no mark.
    if (!rule)
        return {};
    // The sentence is put together now and captured by value, so the factory depends on neither
    // the profile nor `rule` when it is called later. Each call makes a new mark without a parent.
    const QString text = sentence(WidgetTexts::moderationRule(*rule, language), language);
    return [text, language] { return new RemovedMark(text, false, language); };
}

// A tile of a group around `content`, which grows with it (a row turning into its question).
KitTile* groupTile(QWidget* content)
{
    KitTile* tile = KitTile::raw(content);
    // The content takes the keyboard; the wrapper has no action of its own.
    tile->setFocusPolicy(Qt::NoFocus);
    // The content's size changes reach the tile, which has no layout to pass them on to the group.
    new LayoutRelay(tile, tile);
    return tile;
}

} // namespace

RemovedMark::RemovedMark(const QString& text, bool centred, Language language, QWidget* parent)
    : QWidget(parent), _text(new KitText(text)),
      _support(new KitText(AccountTexts::writeToUs(supportAddress(), language)))
{
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kMarkGap);
    // The labels were made without a parent; adding them to the column gives them to this widget.
    for (KitText* each : {_text, _support}) {
        each->setWrapping(true);
        each->setAlignment(alignment);
        column->addWidget(each);
    }
    // Without a configured address the sentence would have a hole in it.
    _support->setVisible(!supportAddress().isEmpty());
    // The style looks its colours up from the label's own place in the widget tree, so the closure
    // captures the label and not the mark.
    _text->setStyle([text = _text](const KitTheme&) { return AppThemeContext::textMuted(text).bodySmall; });
    _support->setStyle(
        [support = _support](const KitTheme&) { return AppThemeContext::textTertiary(support).bodySmall; });
}

AccountPhotoView::AccountPhotoView(std::function<void()> onPick, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), _onPick(std::move(onPick)), _column(new QVBoxLayout(this)), _avatarSlot(new QWidget),
      _actions(new QWidget), _changeText(new KitText(QString())), _removeText(new KitText(QString())),
      _glow(new TimedAnimation(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto* slotLayout = new QHBoxLayout(_avatarSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_avatarSlot, 0, Qt::AlignHCenter);
    _column->addSpacing(kBelowAvatar);

    _changeText->setStyle(
        [text = _changeText](const KitTheme&) { return AppThemeContext::textTheme(text).labelLarge; });
    _removeText->setStyle(
        [text = _removeText](const KitTheme&) { return AppThemeContext::textDestructive(text).labelLarge; });
    // The action gets a copy of _onPick, because the member is needed again: apply() and
    // rebuildAvatar() attach it to the photo itself whenever the view is not busy. The removal
    // callback has one user and is moved.
    _change = new TappableArea(_onPick, _changeText, kActionRadius);
    _remove = new TappableArea(std::move(onRemove), _removeText, kActionRadius);
    for (TappableArea* action : {_change, _remove})
        action->setPadding(kActionPadding);
    auto* row = new QHBoxLayout(_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kBetweenActions);
    row->addWidget(_change);
    row->addWidget(_remove);
    // The loader takes the actions' place while busy, in the room they keep, so nothing below moves.
    QSizePolicy keepsRoom = _actions->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    _actions->setSizePolicy(keepsRoom);
    auto* actionPlace = new QWidget;
    // A grid of one cell lets the loader lie centred over the actions' place: both are added at
    // row 0, column 0.
    _actionPlace = new QGridLayout(actionPlace);
    _actionPlace->setContentsMargins(0, 0, 0, 0);
    _actionPlace->addWidget(_actions, 0, 0, Qt::AlignCenter);
    _column->addWidget(actionPlace, 0, Qt::AlignHCenter);

    _glow->setDuration(glowMs);
    // The animation writes to whichever light is current instead of being bound to one, since
    // rebuildAvatar() replaces the light with the avatar. There is none when the photo has nothing
    // to glow from.
    connect(_glow, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (_light)
            _light->setOpacity(value.toDouble());
    });
}

void AccountPhotoView::apply(const Inputs& inputs, Language language)
{
    // The keyboard on a part that goes or hides here (the photo made again, the actions while busy) stays
    // on the photo.
    const FocusHandOver focus = FocusHandOver::ofFocusIn(this);
    // The avatar is made again only when something it draws has changed; a change of language,
    // busy or removal reason alone leaves it in place. The first call has no earlier inputs to
    // compare with and builds it regardless.
    const bool avatarChanged = !_shaped || inputs.name != _inputs.name || inputs.bytes != _inputs.bytes ||
                               inputs.avatarUrl != _inputs.avatarUrl;
    // The first call is no change of busy, so the glow then stands at its value at once instead of
    // fading to it.
    const bool busyChanged = _shaped && inputs.busy != _inputs.busy;
    // Read before _inputs is overwritten, since a rebuilt light has to start where the old one
    // stood. When an upload begins, bytes and busy change together: wasBusy is false, the new
    // light starts at glowOpacity, and glowTo(0) then fades it out.
    const bool wasBusy = _shaped ? _inputs.busy : inputs.busy;
    _inputs = inputs;
    _shaped = true;
    if (avatarChanged)
        rebuildAvatar(inputs, wasBusy);
    // Follows the rebuild, which stops the animation and may replace the light; a fade started
    // earlier would be lost.
    if (busyChanged)
        glowTo(inputs.busy ? 0 : glowOpacity);
    // An empty action keeps the photo from starting a second pick while busy. It is set on each
    // call because a change of busy alone does not rebuild the area.
    _area->setOnTap(inputs.busy ? TappableArea::Action() : _onPick);

    _changeText->setText(AccountTexts::changePhoto(language));
    _removeText->setText(AccountTexts::removePhoto(language));
    // An empty address counts as no photo, as it does in rebuildAvatar(), so removal is offered
    // only for bytes or a real address.
    const bool hasImage = inputs.bytes || (inputs.avatarUrl && !inputs.avatarUrl->isEmpty());
    _remove->setVisible(hasImage);
    _actions->setVisible(!inputs.busy);
    // Made only while busy: a loader runs its clock whether shown or not.
    if (inputs.busy && !_loader) {
        _loader = new WaveformLoader(kPhotoLoader);
        _actionPlace->addWidget(_loader, 0, 0, Qt::AlignCenter);
    } else if (!inputs.busy && _loader) {
        // The guarded pointer becomes null with the deletion, so the next busy spell makes a fresh
        // loader.
        delete _loader.data();
    }

    // The mark takes its sentence and language when made, so it is replaced on each call rather
    // than updated. Deleting a null pointer does nothing, which covers the case without a mark.
    delete _mark.data();
    if (inputs.removedReason) {
        _mark = new RemovedMark(AccountTexts::photoRemoved(*inputs.removedReason, language), true, language, this);
        _mark->setContentsMargins(0, kBelowAvatar, 0, 0);
        _column->addWidget(_mark);
    }
    // Comes last, when what is shown, hidden or deleted is settled. If the control that had the
    // keyboard can no longer take it, the photo's current area is the target, which may be one
    // made in this call.
    if (!FocusHandOver::canTake(focus.control()))
        focus.to(_area);
}

void AccountPhotoView::rebuildAvatar(const Inputs& inputs, bool wasBusy)
{
    std::optional<QString> url = inputs.avatarUrl;
    if (url && url->isEmpty())
        url.reset();
    const QString initial = PersonDisplay::initialOf(inputs.name);
    // Bytes show as they are; the network image would fetch what they already hold.
    auto* avatar =
        new UserAvatar(initial, UserAvatarSize::hero, {.imageUrl = inputs.bytes ? std::nullopt : url, .ring = true});
    const QImage shownImage = inputs.bytes ? QImage::fromData(*inputs.bytes) : QImage();
    // The image is set even if the bytes did not decode; shownImage is null then, and the choice
    // below gives no light, although an address may be known.
    if (inputs.bytes)
        avatar->avatar()->setImage(shownImage);
    _avatar = avatar;
    // The glow comes from what the avatar shows: the bytes of a new photo until its address has loaded.
    _light = !shownImage.isNull() ? ArtLight::of(shownImage) : url && !inputs.bytes ? ArtLight::art(*url) : nullptr;
    QWidget* shown = _light ? ArtLight::under(avatar, _light) : avatar;
    // A fade still running would go on writing its values into the new light and override the
    // opacity set below.
    _glow->stop();
    // It starts where the old one stood; a change of busy moves it from there.
    if (_light)
        _light->setOpacity(wasBusy ? 0 : glowOpacity);
    delete _area.data();
    _area = new TappableArea(inputs.busy ? TappableArea::Action() : _onPick, shown, 9999);
    // The photo covers the whole area, and with it the area's own ring.
    new FocusRing(_area, {RoundedBorder::Kind::roundedRectangle, 9999, {}});
    // On the first build the label is still empty, because apply() sets the texts after the
    // rebuild, so the name is taken from the localizations directly.
    _area->setAccessibleName(_changeText->text().isEmpty()
                                 ? AccountTexts::changePhoto(AppLocalizationsScope::languageAt(this))
                                 : _changeText->text());
    _avatarSlot->layout()->addWidget(_area);
}

void AccountPhotoView::glowTo(qreal opacity)
{
    // A photo without a light, such as a bare initial, has nothing to fade.
    if (!_light)
        return;
    _glow->stop();
    // Rising light eases out and fading light eases in, so both move slowly near darkness's far
    // end or start: the rise settles gently at its target and the fade leaves gently from its own.
    _glow->setEasingCurve(opacity > 0 ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Starting from the present opacity keeps a reversal free of jumps: if busy ends when the
    // light has faded to half of glowOpacity, it rises again from that half.
    _glow->setStartValue(_light->opacity());
    _glow->setEndValue(opacity);
    _glow->start();
}

EditProfileContent::EditProfileContent(QWidget* parent)
    : SettingsBody({}, parent),
      _photo(new AccountPhotoView([this] { spawnDetached(_pickImage(), QStringLiteral("account photo pick")); },
                                  [this] { spawnDetached(_removePhoto(), QStringLiteral("account photo removal")); })),
      _profile(this, &ProfileScope::stateChanged, [this](ProfileScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    QVBoxLayout* column = this->column();
    column->addWidget(_photo);
    column->addSpacing(kPhotoGap);

    // Both field tiles start with just an icon and a save callback; apply() gives them title,
    // value and hint once there is a profile, and keeps their group hidden until then.
    _name = new EditTile({.icon = kNameGlyph, .save = [this](QString text) { return _saveName(std::move(text)); }});
    _username =
        new EditTile({.icon = kUsernameGlyph, .save = [this](QString text) { return _saveUsername(std::move(text)); }});
    _fields = new SettingsGroup(std::nullopt, {groupTile(_name), groupTile(_username)});
    column->addWidget(_fields);

    // Has to precede apply(), which writes to the identity row and the delete tile that are made
    // here.
    buildGroups(AppLocalizationsScope::languageAt(this));
    apply();
}

// Tab follows the page's reading order: the photo, the tiles and the questions are rebuilt as they
// change, which would otherwise put them at the end of the window's focus chain.
void EditProfileContent::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    const ProfileScope* scope = _profile.get();
    const std::optional<UserProfile> profile = scope ? scope->state().profile : std::nullopt;
    const std::optional<QString> url = profile ? profile->avatarUrl : std::nullopt;

    // Three sources in order of precedence: the bytes being uploaded, the bytes of the last
    // upload, then the profile's address.
    std::optional<QByteArray> shown = _pending;
    // Uploaded bytes stand in only for the address they were stored under. After an upload paired
    // with address A, a profile that moves to address B fails this test, and the photo is loaded
    // from B.
    if (!shown && _uploaded && url && _uploaded->second == *url)
        shown = _uploaded->first;
    _photo->apply({.name = profile ? profile->name : QString(),
                   .removedReason = profile && profile->avatarRemoved
                                        ? std::optional(WidgetTexts::moderationRule(*profile->avatarRemoved, language))
                                        : std::nullopt,
                   .bytes = shown,
                   .avatarUrl = url,
                   .busy = _photoBusy},
                  language);

    // Without a profile there are no values to edit, so the fields are hidden and their tiles keep
    // their last options.
    _fields->setVisible(profile.has_value());
    if (profile) {
        _name->setOptions({.icon = kNameGlyph,
                           .title = AccountTexts::displayName(language),
                           .value = profile->name,
                           .hint = AccountTexts::nameRule(language),
                           .removedMark = markOf(profile->nameRemoved, &AccountTexts::nameRemoved, language),
                           .save = [this](QString text) { return _saveName(std::move(text)); }});
        _username->setOptions(
            {.icon = kUsernameGlyph,
             .title = AccountTexts::username(language),
             .value = profile->username,
             .display = [](const QString& value) { return u'@' + value; },
             .hint = AccountTexts::usernameRule(language),
             .editorIcon = kUsernameGlyph,
             .removedMark = markOf(profile->usernameRemoved, &AccountTexts::usernameRemoved, language),
             .save = [this](QString text) { return _saveUsername(std::move(text)); }});
    }
    // Rebuilding replaces the confirm tiles and would discard a question the user has open, so a
    // mere profile change must not cause it.
    if (language != _groupsLanguage)
        buildGroups(language);
    // Follows buildGroups(), which may just have replaced the labels this fills.
    applyIdentity(profile, language);
    _delete->setBusy(_deleting);
}

// The identity, sign-out and delete groups in `language`: the confirm tiles take their texts when made.
void EditProfileContent::buildGroups(Language language)
{
    _groupsLanguage = language;
    QVBoxLayout* column = this->column();
    // indexOf(nullptr) would find the first spacing.
    int at = _identityGroup ? column->indexOf(_identityGroup) : -1;
    if (at >= 0) {
        // Deleting a widget takes it out of its layout at once, and the later items move up. With
        // the groups at 3 and 5 and the gap at 4, the gap is at 3 after this line, which is why
        // takeAt() uses the same index. A spacing is no widget, so its item has to be taken out
        // and deleted by hand.
        delete _identityGroup;
        delete column->takeAt(at); // the gap
        delete _deleteGroup;
    } else {
        // The first build appends; a rebuild reuses the old position.
        at = column->count();
    }
    auto* identityItem = new KitItem;
    identityItem->setPrefix(new KitIcon(kIdentityGlyph, kIdentityIconSize));
    _identityTitle = new KitText(QString());
    _identitySubtitle = new KitText(QString());
    _identitySubtitle->setStyle(
        [text = _identitySubtitle](const KitTheme&) { return AppThemeContext::textMuted(text).bodySmall; });
    identityItem->setTitle(_identityTitle);
    identityItem->setSubtitle(_identitySubtitle);
    _identity = new KitTile(identityItem);
    _signOut = new ConfirmTile(
        {.icon = kSignOutGlyph,
         .label = AccountTexts::signOut(language),
         .question = AccountTexts::signOutQuestion(language),
         .body = AccountTexts::signOutBody(language),
         .confirmLabel = AccountTexts::signOut(language),
         .onConfirm = [this] { spawnDetached(AuthScope::controllerOf(this).logout(), QStringLiteral("sign out")); }});
    _identityGroup = new SettingsGroup(std::nullopt, {_identity, groupTile(_signOut)});
    // Passing _deleting keeps the tile busy when a change of language rebuilds it during a running
    // deletion.
    _delete =
        new ConfirmTile({.icon = kDeleteGlyph,
                         .label = AccountTexts::deleteAccount(language),
                         .question = AccountTexts::deleteQuestion(language),
                         .body = AccountTexts::deleteBody(language),
                         .confirmLabel = AccountTexts::holdToDelete(language),
                         .onConfirm = [this] { spawnDetached(_deleteAccount(), QStringLiteral("delete account")); },
                         .busy = _deleting,
                         .holdToConfirm = true});
    _deleteGroup = new SettingsGroup(std::nullopt, {groupTile(_delete)});
    // Group, gap and group go in at consecutive positions, the order the removal above relies on.
    column->insertWidget(at, _identityGroup);
    column->insertSpacing(at + 1, kDeleteGap);
    column->insertWidget(at + 2, _deleteGroup);
}

void EditProfileContent::applyIdentity(const std::optional<UserProfile>& profile, Language language)
{
    // The auth scope is optional here: without one, or without an identity in it, the row is
    // hidden.
    const AuthScope* auth = maybeScopeOf<AuthScope>(this);
    const std::optional<AuthIdentity> identity = auth ? auth->controller().identity() : std::nullopt;
    _identity->setVisible(identity.has_value());
    if (!identity)
        return;
    const QString method = AccountTexts::signInMethod(identity->method, language);
    // The identity's own address comes first, and the profile's fills in only when it has none.
    std::optional<QString> email = identity->email;
    if (!email && profile)
        email = profile->email;
    // With an address the title shows it and the subtitle the method. Without one the method moves
    // up to the title, and the subtitle is hidden so that it does not appear twice.
    _identityTitle->setText(email.value_or(method));
    _identitySubtitle->setText(method);
    _identitySubtitle->setVisible(email.has_value());
}

QCoro::Task<> EditProfileContent::_pickImage()
{
    // The widget can be destroyed during any of the waits below. The coroutine's frame outlives
    // it, so members are touched only after this pointer has been checked.
    QPointer<EditProfileContent> self = this;
    // Taken before the picker opens, while the keyboard is still where the user left it.
    const FocusHandOver picked(_photo->avatarArea(), _photo);
    QImage image;
    try {
        auto picking = PhotoPicker::current().pick(this);
        const std::optional<QByteArray> bytes = co_await std::move(picking);
        // No bytes means nothing was picked, which ends the flow without a message.
        if (!self || !bytes)
            co_return;
        auto decoding = AvatarPipeline::decode(std::move(*bytes));
        image = co_await std::move(decoding);
        if (!self)
            co_return;
    } catch (const std::exception&) {
        Log::warning(QStringLiteral("Failed to pick a photo: %1").arg(describe(std::current_exception())));
        // The failure is logged in either case, but the toast needs a living widget to attach to.
        if (self)
            showErrorToast(this, AccountTexts::couldNotOpenPhoto(AppLocalizationsScope::languageAt(this)));
        co_return;
    }
    // Locals throughout: g++ 12 destroys temporaries inside a co_await expression twice.
    auto cropping = AvatarCropPage::show(this, std::move(image));
    std::optional<QByteArray> cropped = co_await std::move(cropping);
    // Leaving the crop page answers nothing, and the current photo stays untouched.
    if (!self || !cropped)
        co_return;
    // The upload shows the new photo at once, made again: the keyboard that picked it comes back to it
    // from the crop page.
    auto uploading = _upload(std::move(*cropped));
    // A QCoro task runs at once up to its first suspension, so _upload() has already applied the
    // new bytes. The area is therefore asked for again here, as the one from before was deleted in
    // the rebuild.
    picked.to(_photo->avatarArea());
    co_await std::move(uploading);
}

QCoro::Task<> EditProfileContent::_upload(QByteArray bytes)
{
    QPointer<EditProfileContent> self = this;
    ProfileStateController& controller = ProfileScope::controllerOf(this);
    // Both are set before apply(), so one pass shows the new photo together with the loader.
    _pending = bytes;
    _photoBusy = true;
    apply();
    try {
        auto writing = controller.writeAvatar(bytes);
        co_await std::move(writing);
        if (self) {
            // Read after the write has finished, since the address that belongs to these bytes is
            // the one the profile holds now. Without an address there is nothing to pair them
            // with, and older bytes are dropped too.
            const std::optional<UserProfile> profile = ProfileScope::profileOf(this);
            const std::optional<QString> url = profile ? profile->avatarUrl : std::nullopt;
            if (url)
                _uploaded = std::pair(bytes, *url);
            else
                _uploaded.reset();
        }
    } catch (const std::exception& error) {
        Log::error(QStringLiteral("Failed to upload the photo: %1").arg(describe(std::current_exception())));
        if (self)
            showErrorToast(this, AccountTexts::couldNotSave(AppLocalizationsScope::languageAt(this)), &error);
    }
    if (!self)
        co_return;
    // Cleared on success and failure alike. After a success _uploaded supplies the same bytes, so
    // the picture stays as it is; after a failure the view falls back to the earlier photo.
    _pending.reset();
    _photoBusy = false;
    apply();
}

QCoro::Task<> EditProfileContent::_removePhoto()
{
    QPointer<EditProfileContent> self = this;
    ProfileStateController& controller = ProfileScope::controllerOf(this);
    // There are no pending bytes here: the old photo stays visible under the dimmed glow until the
    // profile changes.
    _photoBusy = true;
    apply();
    try {
        co_await controller.removeAvatar();
        // Only a successful removal forgets the bytes; after a failed one they can still show the
        // photo that remains.
        if (self)
            _uploaded.reset();
    } catch (const std::exception& error) {
        Log::error(QStringLiteral("Failed to remove the photo: %1").arg(describe(std::current_exception())));
        if (self)
            showErrorToast(this, AccountTexts::couldNotSave(AppLocalizationsScope::languageAt(this)), &error);
    }
    if (!self)
        co_return;
    _photoBusy = false;
    apply();
}

QCoro::Task<std::optional<QString>> EditProfileContent::_saveName(QString text)
{
    const Language language = AppLocalizationsScope::languageAt(this);
    // Lengths 2 and 16 pass; 1 and 17 return the rule as the error text without a request. An
    // empty result, passed on from _write(), means the name was saved.
    if (text.size() < kNameMin || text.size() > kNameMax)
        co_return AccountTexts::nameRule(language);
    auto writing = _write({.name = text}, language);
    co_return co_await std::move(writing);
}

QCoro::Task<std::optional<QString>> EditProfileContent::_saveUsername(QString text)
{
    const Language language = AppLocalizationsScope::languageAt(this);
    // The check runs on the normalized form, which is also the one sent, so what is validated and
    // what is stored cannot differ by the user's spelling. A value from checkUsername() means the
    // name breaks a rule.
    const QString username = ProfileRules::normalizeUsername(text);
    if (ProfileRules::checkUsername(username))
        co_return AccountTexts::usernameRule(language);
    auto writing = _write({.username = username}, language);
    co_return co_await std::move(writing);
}

QCoro::Task<std::optional<QString>> EditProfileContent::_write(UpdateProfileRequest request, Language language)
{
    // Nothing after the wait uses the widget: the error texts need only `language`, passed in
    // beforehand, so no QPointer is kept here.
    ProfileStateController& controller = ProfileScope::controllerOf(this);
    try {
        auto writing = controller.writeProfile(std::move(request));
        co_await std::move(writing);
        co_return std::nullopt;
    } catch (const ApiError& error) {
        // The two refusals the user can act on get their own text; other codes share the general
        // one. API errors are returned to the tile without a log entry, unlike the exceptions
        // below.
        switch (error.code) {
        case ApiErrorCode::usernameTaken:
            co_return AccountTexts::usernameTaken(language);
        case ApiErrorCode::contentRejected:
            co_return AccountTexts::rejectedByReview(language);
        default:
            co_return AccountTexts::couldNotSave(language);
        }
    } catch (const std::exception&) {
        Log::error(QStringLiteral("Failed to update profile: %1").arg(describe(std::current_exception())));
        co_return AccountTexts::couldNotSave(language);
    }
}

QCoro::Task<> EditProfileContent::_deleteAccount()
{
    // A second confirmation during a running deletion does nothing.
    if (_deleting)
        co_return;
    QPointer<EditProfileContent> self = this;
    AuthStateController& auth = AuthScope::controllerOf(this);
    // The flag is kept beside the tile's own state because apply() and buildGroups() set the tile
    // from it, possibly while the request runs.
    _deleting = true;
    _delete->setBusy(true);
    try {
        // After a success the widget is not touched again and the tile stays busy; only the
        // failure path makes it usable for another try.
        co_await auth.deleteAccount();
    } catch (const std::exception&) {
        Log::error(QStringLiteral("Failed to delete account: %1").arg(describe(std::current_exception())));
        if (!self)
            co_return;
        showErrorToast(this, AccountTexts::couldNotDelete(AppLocalizationsScope::languageAt(this)));
        _deleting = false;
        _delete->setBusy(false);
    }
}

} // namespace qb
