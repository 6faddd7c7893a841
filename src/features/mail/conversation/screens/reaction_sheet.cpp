/*
 * Builds a header, a reaction panel and a reply button once, then fills them from the current
 * letter in apply(). That method runs again when the controller's state, the localizations or the
 * track lens change, so what is shown follows the conversation rather than the copy the sheet was
 * opened with. Taps in the panel go to the controller as detached tasks; nothing waits for their
 * result here, and the outcome shows through the next state change.
 */
#include "features/mail/conversation/screens/reaction_sheet.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_field_controller.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/state/conversation_state_controller.h"
#include "features/mail/mail_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kSheetReplyGlyph = LucideGlyph::reply;
constexpr int kSheetHeaderGap = 12;
constexpr int kSheetPanelGap = 16;
constexpr int kSheetReplyGap = 8;
constexpr qreal kSheetReplyRadius = 16;

} // namespace

// The message field is seeded once, from _letter rather than from the moved-from parameter, so
// _letter has to stay declared before _messageController. apply() does not write to the field's
// controller itself, so a state change there does not reset a draft to the stored message.
ReactionSheet::ReactionSheet(ConversationStateController& controller, ConversationItem letter,
                             std::function<void()> onReplyWithTrack, QWidget* parent)
    : QWidget(parent), _controller(&controller), _letter(std::move(letter)),
      _messageController(std::make_unique<TextFieldController>(_letter.reactionMessage.value_or(QString()))),
      _header(new QWidget), _vibe(new VibeMark(std::nullopt)), _title(new KitText({})), _subtitle(new KitText({})),
      _panel(new ReactionPanel({})), _replyIcon(new KitIcon(kSheetReplyGlyph, 16)), _reply(nullptr),
      _subscription([this] { apply(); }),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) {
                 const ColorScheme& scheme = scope.theme()->colorScheme;
                 _replyIcon->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
                 _vibe->setColor(scheme.surfaceContainer.value_or(scheme.surface));
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); }),
      _lens(this, &TrackLensScope::overrideChanged, [this](TrackLensScope&) { apply(); })
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Only the text column goes in now; apply() inserts the artwork in front of it once it knows
    // the URL.
    auto* headerRow = new QHBoxLayout(_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(kSheetHeaderGap);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // This stretch and the one after the subtitle centre the lines vertically beside the artwork.
    texts->addStretch();
    texts->addWidget(_vibe);
    texts->addWidget(_title);
    texts->addSpacing(2);
    texts->addWidget(_subtitle);
    texts->addStretch();
    headerRow->addLayout(texts, 1);
    column->addWidget(_header);
    column->addSpacing(kSheetPanelGap);
    column->addWidget(_panel);
    column->addSpacing(kSheetReplyGap);

    auto* replyBody = new QWidget;
    replyBody->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* replyRow = new QHBoxLayout(replyBody);
    replyRow->setContentsMargins(0, 12, 0, 12);
    replyRow->setSpacing(8);
    replyRow->addStretch();
    replyRow->addWidget(_replyIcon, 0, Qt::AlignVCenter);
    // The label next to it already says what the button does.
    hideFromAccessibility(_replyIcon);
    // Made empty, since the words depend on the language; apply() fills them in.
    _replyLabel = themedText({}, &AppThemeContext::textTheme, &TextTheme::labelLarge);
    replyRow->addWidget(_replyLabel, 0, Qt::AlignVCenter);
    replyRow->addStretch();
    // The haptic is started first and not waited for. An empty callback is allowed, and the tap
    // then gives the haptic alone.
    _reply = new TappableArea(
        [onReplyWithTrack = std::move(onReplyWithTrack)] {
            spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("reply with a track"));
            if (onReplyWithTrack)
                onReplyWithTrack();
        },
        replyBody, kSheetReplyRadius);
    column->addWidget(_reply);

    auto* body = new AppSheetBody(false, QMarginsF(24, 24, 24, 16), content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    // Followed at the end, when the widgets that apply() writes to, the reply label among them,
    // have been made.
    _subscription.follow(&controller, &ControllerBase::stateChanged);
}

// Defined here because the header only forward-declares TextFieldController, and the unique_ptr
// needs the full type to delete it.
ReactionSheet::~ReactionSheet() = default;

// Looks the letter up by id and returns a copy, so the caller may keep it across a later state
// change. The opening copy stands in both when the id is no longer listed and when the controller
// itself has been destroyed.
ConversationItem ReactionSheet::liveItem() const
{
    if (_controller) {
        for (const ConversationItem& item : _controller->state().items) {
            if (item.id == _letter.id)
                return item;
        }
    }
    return _letter;
}

void ReactionSheet::apply()
{
    // Without localizations there are no words to show, so the whole pass is skipped and the
    // widgets keep what they had.
    const AppLocalizationsScope* texts = _texts.get();
    if (!texts)
        return;
    const AppLocalizations& localizations = texts->localizations();
    const ConversationItem live = liveItem();
    // The title and subtitle are given the stored media together with the localizations. The
    // artwork is mapped through the lens here, and only when a lens scope lies above the sheet.
    const Media& stored = live.media;
    const std::optional<QString> artwork =
        (maybeScopeOf<TrackLensScope>(this) ? MediaDisplay::asShown(stored, this) : stored).artworkUrl();
    // The artwork widget is replaced only when its URL changes, so an ordinary state change leaves
    // it in place. The null test covers the first pass for a letter without artwork, where both
    // URLs are unset and would compare equal.
    if (!_art || artwork != _shownArtwork) {
        discard(_art);
        _art = new AlbumArt(artwork, AlbumArtSize::row);
        _shownArtwork = artwork;
        // Index 0 puts it before the text column. The cast relies on the constructor having given
        // the header a QHBoxLayout.
        static_cast<QHBoxLayout*>(_header->layout())->insertWidget(0, _art, 0, Qt::AlignVCenter);
    }
    _vibe->setVibe(live.vibe);
    _title->setText(MediaDisplay::title(stored, localizations));
    // The style is computed later, after apply() has returned, so the lambda keeps its own copy of
    // the media; a reference would point into the local letter.
    _title->setStyle(
        [this, stored](const KitTheme&) { return MediaDisplay::titleStyle(stored, this, &TextTheme::titleMedium); });
    _subtitle->setText(MediaDisplay::subtitle(stored, localizations));
    _subtitle->setStyle(
        [this, stored](const KitTheme&) { return MediaDisplay::subtitleStyle(stored, this, &TextTheme::bodySmall); });
    // The callbacks hold a copy of the letter these fields were made from, so a tap is judged
    // against the reaction the panel was given. Each apply() replaces them together with the
    // fields.
    _panel->setFields({.reaction = live.reaction,
                       .onReact = [this, live](Reaction reaction) { _handleReact(live, reaction); },
                       .messageController = _messageController.get(),
                       .onSend = [this, live] { _sendMessage(live); },
                       .message = live.reactionMessage,
                       .messageRemoved = live.reactionMessageRemoved});
    _replyLabel->setText(MailTexts::replyWithTrack(localizations.language()));
}

// A tap on the reaction already set takes it back, and a tap on another one replaces it. With good
// set, good resets and a different reaction goes to react(), here without a message.
void ReactionSheet::_handleReact(const ConversationItem& letter, Reaction reaction)
{
    if (!_controller)
        return;
    if (letter.reaction == reaction)
        spawnDetached(_controller->resetReaction(letter.id), QStringLiteral("reset reaction"));
    else
        spawnDetached(_controller->react(letter.id, reaction), QStringLiteral("react"));
}

// A message travels with a reaction, so without one nothing is sent. The reaction in place is sent
// again along with the text now in the field, even if that text is empty.
void ReactionSheet::_sendMessage(const ConversationItem& letter)
{
    if (!_controller || !letter.reaction)
        return;
    spawnDetached(_controller->react(letter.id, *letter.reaction, _messageController->text()), QStringLiteral("react"));
}

} // namespace qb
