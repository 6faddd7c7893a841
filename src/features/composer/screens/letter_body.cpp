/*
 * Builds the fixed parts of the letter once, then shows, hides and fills them from the composer's
 * state. The composer link passes each state to apply(), which keeps a copy so that relabel() can
 * run it again after a language change. Within apply(), placeMedia() makes and deletes the card,
 * the vibe and the note, the parts that exist only with a media. Presses on paste, choose and the
 * card's clear button go out through the callbacks, and the letter changes when a new state comes
 * back.
 */
#include "features/composer/screens/letter_body.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/errors/describe.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_field.h"
#include "features/composer/composer_texts.h"
#include "features/composer/models/track_not_in_catalog_exception.h"
#include "features/composer/screens/address_line.h"
#include "features/composer/screens/composer_glyphs.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/note_field.h"
#include "features/composer/screens/reply_context.h"
#include "features/composer/screens/send_button.h"
#include "features/composer/screens/vibe_zone.h"
#include "toolkit/scroll/scroll_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kTrailingSize = 16;
constexpr int kTrailingSide = 32;

} // namespace

// The shelf takes its callbacks from _callbacks, not from the parameter, which has been moved
// from; _callbacks therefore has to stay declared before _shelf. The links are declared last,
// after the widgets that their functions touch.
LetterBody::LetterBody(TextFieldController* input, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _callbacks(std::move(callbacks)), _column(new QVBoxLayout(this)),
      _title(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textTheme(this).titleLarge; })),
      _reply(new ReplyContext), _field(new KitTextField(input, KitTextField::Size::medium)),
      _paste(new KitIconButton(KitButton::Variant::ghost, ComposerGlyphs::paste, kTrailingSize, QString())),
      _resolving(new WaveformLoader(kTrailingSize)),
      _errorLine(
          new KitText({}, [this](const KitTheme&) { return AppThemeContext::textDestructive(this).bodyMedium; })),
      _shelf(new TrackShelf(_callbacks.shelf)), _mediaPart(new QWidget), _mediaColumn(new QVBoxLayout(_mediaPart)),
      _address(new AddressLine), _send(new SendButton), _choose(new KitButton(KitButton::Variant::outline, QString())),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope& scope) { apply(scope.state()); })
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(16);
    _field->setInputKind(KitTextField::InputKind::search);
    _field->setClearable(true);
    _field->setAutoFocus(false);
    // The × is a stop of its own, as the mail search's is, though a click does not take the focus to it; once it
    // cleared, the keyboard goes on in the field, since the × hides with the text.
    KitIconButton* clear = _field->clearButton();
    clear->setFocusPolicy(Qt::TabFocus);
    connect(clear, &KitPressable::activated, this, [this] { _field->editor()->setFocus(Qt::OtherFocusReason); });
    _paste->setFixedSize(kTrailingSide, kTrailingSide);
    _paste->setOnPressed([this] {
        if (_callbacks.paste)
            _callbacks.paste();
    });
    // The loader and the paste button share the trailing place; one shows at a time.
    auto* trailing = new QWidget;
    auto* place = new QHBoxLayout(trailing);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(_resolving, 0, Qt::AlignCenter);
    place->addWidget(_paste);
    _resolving->hide();
    // The loader starts hidden and still; apply() switches both together with isResolvingMedia.
    _resolving->setAnimate(false);
    _field->setTrailing(trailing);
    // Until a state arrives, the parts that need one stay hidden, while the title, the field and
    // the shelf show as they would without a media.
    _errorLine->hide();
    _reply->hide();
    _mediaColumn->setContentsMargins(0, 0, 0, 0);
    _mediaColumn->setSpacing(16);
    _mediaPart->hide();
    _address->hide();
    _send->hide();
    _choose->setTrailing(new KitIcon(ComposerGlyphs::arrow, kTrailingSize));
    _choose->setOnPressed([this] {
        if (_callbacks.openRecipients)
            _callbacks.openRecipients();
    });
    _choose->hide();
    // The order of this list is the order from top to bottom. A hidden widget takes no room in the
    // layout, so one column serves the letter with and without a media. The casts give the list a
    // single element type.
    for (QWidget* part :
         {static_cast<QWidget*>(_title), static_cast<QWidget*>(_reply), static_cast<QWidget*>(_field),
          static_cast<QWidget*>(_errorLine), static_cast<QWidget*>(_shelf), _mediaPart, static_cast<QWidget*>(_address),
          static_cast<QWidget*>(_send), static_cast<QWidget*>(_choose)})
        _column->addWidget(part);
}

// Sets the fixed texts, then replays the last state, because the error line gets its words in
// apply(). Before the first state there is nothing to replay.
void LetterBody::relabel(Language language)
{
    _title->setText(ComposerTexts::whatAreWeSending(language));
    _field->setHint(ComposerTexts::findATrack(language));
    _field->editor()->setAccessibleName(ComposerTexts::findATrack(language));
    _paste->setAccessibleName(ComposerTexts::pasteFromClipboard(language));
    // The button's label is reached through a cast, so a label of another type is left as it is.
    if (auto* label = qobject_cast<KitText*>(_choose->label()))
        label->setText(ComposerTexts::chooseRecipients(language));
    _choose->updateGeometry();
    _title->updateGeometry();
    if (_state)
        apply(*_state);
}

void LetterBody::apply(const ComposerState& state)
{
    // A pick hides the field and the shelf that held the keyboard; the letter that takes their place takes
    // it on its first stop, as a sheet that opens does.
    const FocusHandOver focus = FocusHandOver::ofFocusIn(this);
    // When relabel() replays the state, the argument is *_state itself, so _state must not be
    // reset before the argument has been read.
    _state = state;
    const bool withMedia = state.media.has_value();
    _title->setVisible(!withMedia);
    _reply->setVisible(state.replyToMediaName.has_value());
    if (state.replyToMediaName)
        _reply->setMediaName(*state.replyToMediaName);
    _field->setVisible(!withMedia);
    _resolving->setVisible(state.isResolvingMedia);
    // A hidden loader keeps no clock running.
    _resolving->setAnimate(state.isResolvingMedia);
    _paste->setVisible(!state.isResolvingMedia);
    // The line needs an error, no media and a state type other than failure; with
    // StateType::failure the error is not shown here. A TrackNotInCatalogException gets its own
    // words, and every other error is told as no media at the link.
    const bool errorShown = !withMedia && state.error && state.stateType != StateType::failure;
    if (errorShown) {
        const Language language = AppLocalizationsScope::languageAt(this);
        _errorLine->setText(errorAs<TrackNotInCatalogException>(state.error) ? ComposerTexts::notInCatalog(language)
                                                                             : ComposerTexts::noMediaAtLink(language));
        _errorLine->updateGeometry();
    }
    _errorLine->setVisible(errorShown);
    _shelf->setVisible(!withMedia);
    // The shelf misses the states that come while a media hides it, but the first state without
    // one brings it up to date in the same pass that shows it.
    if (!withMedia)
        _shelf->apply(state);
    // Has to run before the focus is handed over at the end, which looks for a stop among the
    // widgets placed here.
    placeMedia(state);

    const bool addressShown = state.hasRecipient() || state.recipientsLocked;
    _address->setVisible(addressShown);
    if (addressShown) {
        // With locked recipients the line gets an empty action in place of the way to the
        // recipients.
        _address->setOnTap(state.recipientsLocked ? std::function<void()>() : _callbacks.openRecipients);
        _address->apply(state);
    }
    // With a media exactly one of these two shows, depending on whether there is a recipient;
    // without a media neither does.
    _send->setVisible(withMedia && state.hasRecipient());
    _choose->setVisible(withMedia && !state.hasRecipient());
    // The focus moves only if it was inside the letter and its control can no longer take it. A
    // state that arrives while someone types in the note therefore leaves the keyboard there.
    if (withMedia && !focus.isEmpty() && !FocusHandOver::canTake(focus.control()))
        focus.to(FocusHandOver::firstStopIn(_mediaPart));
}

// The card follows the media it shows; the vibe and the note come with the first media and go with the
// last, so the note reads the composer's note (a restored draft's) when it appears.
void LetterBody::placeMedia(const ComposerState& state)
{
    // Deleting a null pointer does nothing, so this also serves states that never had a media. The
    // pointers are cleared so that the getters return null and the next media builds all three
    // again; _cardMedia may keep its old value, since sameCard asks for _card first.
    if (!state.media) {
        delete _card;
        delete _vibe;
        delete _note;
        _card = nullptr;
        _vibe = nullptr;
        _note = nullptr;
        _mediaPart->hide();
        return;
    }
    // An equal media and lock keep the card, so a state that differs only in its recipient does
    // not rebuild it. The lock counts because the card chooses between the lock and the clear
    // button when it is constructed.
    const bool sameCard = _card && _cardMedia == *state.media && _cardLocked == state.mediaLocked;
    if (!sameCard) {
        delete _card;
        _card = new FilledMedia(*state.media, state.mediaLocked, _callbacks.clearMedia);
        _cardMedia = *state.media;
        _cardLocked = state.mediaLocked;
        // Index 0 puts a replacement above the vibe and the note, which may already be in the
        // column.
        _mediaColumn->insertWidget(0, _card);
    }
    // The vibe and the note are made and deleted together, so testing one is enough. They outlive
    // a change from one media to another, and the note keeps its text.
    if (!_vibe) {
        _vibe = new VibeZone;
        _note = new NoteField;
        _mediaColumn->addWidget(_vibe);
        _mediaColumn->addWidget(_note);
    }
    _mediaPart->show();
}

} // namespace qb
