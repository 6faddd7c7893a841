#include "features/library/screens/library_item_card.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/report_target.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/sheets/app_sheet.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_field_controller.h"
#include "features/composer/screens/open_composer.h"
#include "features/library/library_texts.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_card_data.h"
#include "features/library/screens/media_actions_sheet.h"

#include <QApplication>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kCardMoreGlyph = LucideGlyph::ellipsis;
constexpr char32_t kCardReplyGlyph = LucideGlyph::messageCircle;
constexpr char32_t kCardForwardGlyph = LucideGlyph::send;
constexpr char32_t kCardArchiveGlyph = LucideGlyph::archive;
constexpr char32_t kCardReportGlyph = LucideGlyph::circleAlert;

const QString kCardMe = QStringLiteral("me");

} // namespace

LibraryItemCard::LibraryItemCard(LibraryShare share, QWidget* parent)
    : LibraryCard(parent), _share(std::move(share)), _data(libraryCardData(_share, false)),
      _message(new TextFieldController(_share.reactionMessage.value_or(QString()), this)),
      _panel(new ReactionPanel({}, this)), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _panel->setFields(panelFields());
    // Out of sight until the card is built around it.
    _panel->hide();
    buildWhenPlaced();
}

LibraryItemCard::~LibraryItemCard() = default;

void LibraryItemCard::build()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    const bool focused = messageFocused();
    MusicFeedItem* old = _item;
    _more = new FeedActionButton(
        kCardMoreGlyph, [this] { _openTrackSheet(); }, LibraryTexts::more(language));
    _item = new MusicFeedItem(_data,
                              {.footer = [panel = _panel](QWidget*) -> QWidget* { return panel; },
                               .headerActions = {_more},
                               .glow = true,
                               .openable = true,
                               .onOpened =
                                   [this] {
                                       spawnDetached(LibraryScope::scopeControllerOf(this).markListened(_share.id),
                                                     QStringLiteral("library card"));
                                   }},
                              this);
    _layout->addWidget(_item);
    _panel->show();
    delete old;
    if (focused)
        _message->requestFocus();
}

void LibraryItemCard::apply(const LibraryShare& share)
{
    if (share.reactionMessage != _share.reactionMessage && !messageFocused())
        _message->setText(share.reactionMessage.value_or(QString()));
    _share = share;
    _panel->setFields(panelFields());
    MusicCardData data = libraryCardData(_share, false);
    if (data != _data) {
        _data = std::move(data);
        if (_item)
            _item->setData(_data);
    }
}

void LibraryItemCard::reuse(const LibraryShare& share)
{
    _share = share;
    _data = libraryCardData(_share, false);
    _message->setText(_share.reactionMessage.value_or(QString()));
    _panel->renew(panelFields());
    if (_item)
        _item->setData(_data);
}

ReactionPanel::Fields LibraryItemCard::panelFields()
{
    return {.reaction = _share.reaction,
            .onReact = [this](Reaction reaction) { _handleReact(reaction); },
            .messageController = _message,
            .onSend = [this] { _sendMessage(); },
            .message = _share.reactionMessage,
            .messageRemoved = _share.reactionMessageRemoved};
}

bool LibraryItemCard::messageFocused() const
{
    const MessageSection* section = _panel->messageSection();
    const QWidget* focus = QApplication::focusWidget();
    return section && focus && section->field()->isAncestorOf(focus);
}

void LibraryItemCard::_handleReact(Reaction reaction)
{
    LibraryScope& scope = LibraryScope::scopeControllerOf(this);
    if (_share.reaction == reaction)
        spawnDetached(scope.resetReaction(_share.id), QStringLiteral("library reaction"));
    else
        spawnDetached(scope.react(_share.id, reaction), QStringLiteral("library reaction"));
}

void LibraryItemCard::_sendMessage()
{
    if (!_share.reaction)
        return;
    // The message line hands the keyboard on to its own button: the chosen reaction would take the message back.
    spawnDetached(LibraryScope::scopeControllerOf(this).react(_share.id, *_share.reaction, _message->text()),
                  QStringLiteral("library message"));
}

void LibraryItemCard::_openTrackSheet()
{
    spawnDetached(_trackSheet(this, _share), QStringLiteral("library track sheet"));
}

QCoro::Task<> LibraryItemCard::_trackSheet(QPointer<LibraryItemCard> self, LibraryShare share)
{
    const Language language = AppLocalizationsScope::languageAt(self);
    const bool fromOther = share.from.id != kCardMe;
    // Every action runs after the sheet closed, on a card that may have gone meanwhile.
    const auto onCard = [self](std::function<void(LibraryItemCard&)> action) {
        return [self, action = std::move(action)] {
            if (self)
                action(*self);
        };
    };
    QList<ContextMenuAction> actions;
    if (fromOther) {
        actions.append({kCardReplyGlyph, LibraryTexts::replyWithTrack(language), onCard([share](LibraryItemCard& card) {
                            spawnDetached(
                                openComposer(&card, ComposerIntent::reply(share.from.id, share.id, share.media.name())),
                                QStringLiteral("library reply"));
                        })});
    }
    actions.append({kCardForwardGlyph, LibraryTexts::forward(language), onCard([share](LibraryItemCard& card) {
                        spawnDetached(openComposer(&card, ComposerIntent::forward(share.media, share.id)),
                                      QStringLiteral("library forward"));
                    })});
    actions.append({kCardArchiveGlyph, LibraryTexts::archive(language), onCard([id = share.id](LibraryItemCard& card) {
                        spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("library archive"));
                        spawnDetached(LibraryScope::scopeControllerOf(&card).toggleArchive(id),
                                      QStringLiteral("library archive"));
                    })});
    if (fromOther) {
        actions.append({kCardReportGlyph, LibraryTexts::report(language), onCard([share](LibraryItemCard& card) {
                            const QString name = PersonDisplay::nameOf(share.from, AppLocalizations::of(&card));
                            spawnDetached(showReportSheet(&card, ReportTargetKind::share, name, share.id),
                                          QStringLiteral("library report"));
                        })});
    }
    const QString id = share.id;
    std::function<QWidget*(std::function<void(bool)>)> build = [self, media = share.media, id,
                                                                actions](std::function<void(bool)>) -> QWidget* {
        return new MediaActionsSheet(
            media,
            [self, id] {
                if (self)
                    spawnDetached(LibraryScope::scopeControllerOf(self).markListened(id),
                                  QStringLiteral("library card"));
            },
            actions);
    };
    co_await showAppSheet<bool>(self, std::move(build));
}

} // namespace qb
