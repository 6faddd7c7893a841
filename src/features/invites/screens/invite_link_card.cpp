/*
 * Shows one pending invite in a sheet and lets the user copy, share or revoke its link. The
 * constructor lays the widgets out with empty texts; refresh() fills them from the invites and the
 * localizations and is the callback for changes of either. The copy, share and revoke handlers
 * read the invite that refresh() settled on last. Revoking is a coroutine that can outlive the
 * card, so it checks after each wait that the card still exists.
 */
#include "features/invites/screens/invite_link_card.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/sheets/confirmation_dialog.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toaster.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_glyphs.h"
#include "platform/share_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kLinkBoxRadius = 12;
constexpr int kLinkBoxPadding = 12;
constexpr int kButtonIconSize = 16;

// The link's rounded box with its thin outline.
class LinkOutline : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without a theme scope above the widget there is no outline colour, so nothing is
        // painted.
        const ThemeScope* theme = maybeScopeOf<ThemeScope>(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme->theme()->colorScheme.outlineVariant, 1));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path, so the path moves in by half a pixel. In a 200 x 40
        // widget it runs from 0.5 to 199.5 and from 0.5 to 39.5, which keeps the whole stroke
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLinkBoxRadius, kLinkBoxRadius);
    }
};

// A row of a glyph and its text, the glyph centred on the text's first line.
QHBoxLayout* glyphRow(char32_t glyph)
{
    // The row has no parent yet; the layout or widget that the caller puts it in takes it over.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new KitIcon(glyph, InviteGlyphs::size), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Members are initialised in the order the header declares them. The scope links come last there,
// so the labels, button and icons their callbacks use already exist, and _opened copies the invite
// before _shown moves from it.
InviteLinkCard::InviteLinkCard(PendingInvite invite, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _opened(invite), _shown(std::move(invite)), _close(std::move(close)),
      _header(new SheetCardHeader({}, std::nullopt, true)), _mediaRow(new QWidget), _media(mutedInviteText()),
      _link(new KitText({})), _linkBox(nullptr), _limitLabel(new KitText({})), _limit(mutedInviteText()),
      _share(new KitButton(KitButton::Variant::primary, QString())),
      _revoke(new KitButton(KitButton::Variant::ghost,
                            new KitText({},
                                        [this](const KitTheme&) {
                                            // The style may be asked for while no theme scope is
                                            // above the card; an empty style stands in then.
                                            return maybeScopeOf<ThemeScope>(this)
                                                       ? AppThemeContext::textDestructive(this).bodyMedium
                                                       : TextStyle{};
                                        }))),
      _revokeIcon(new KitIcon(InviteGlyphs::remove, kButtonIconSize)),
      _revokeLoader(new WaveformLoader(kButtonIconSize)),
      _invites(this, &InvitesScope::stateChanged, [this](InvitesScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) {
          // Icon and label are coloured together, so they stay alike when the theme changes. The
          // cast relies on the KitText given to the button in the initialiser list.
          const QColor error = theme.theme()->colorScheme.error;
          _revokeIcon->setColor(error);
          static_cast<KitText*>(_revoke->label())->setColor(error);
      })
{
    auto* rows = inviteCardColumn(this);
    rows->addWidget(_header);
    rows->addSpacing(kInviteHeaderGap);

    QHBoxLayout* media = glyphRow(InviteGlyphs::music);
    media->addWidget(_media, 1);
    _media->setWrapping(false);
    _mediaRow->setLayout(media);
    rows->addWidget(_mediaRow);

    auto* outline = new LinkOutline;
    // The box spans the card; the link elides inside it.
    outline->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* linkRow = new QHBoxLayout(outline);
    linkRow->setContentsMargins(kLinkBoxPadding, kLinkBoxPadding, kLinkBoxPadding, kLinkBoxPadding);
    linkRow->setSpacing(8);
    linkRow->addWidget(_link, 1);
    linkRow->addWidget(new KitIcon(InviteGlyphs::copy, InviteGlyphs::size), 0, Qt::AlignVCenter);
    // The tap area wraps the whole outlined box, so a tap on the padding or the copy glyph counts
    // too. It takes the outline's radius to match its corners.
    _linkBox = new TappableArea([this] { _copyLink(); }, outline, kLinkBoxRadius);
    _linkBox->setObjectName(QStringLiteral("link"));
    rows->addSpacing(kInviteRowGap);
    rows->addWidget(_linkBox);

    QHBoxLayout* limit = glyphRow(InviteGlyphs::limit);
    // The label alone stretches, which pushes the limit to the far end of the row.
    limit->addWidget(_limitLabel, 1);
    limit->addWidget(_limit, 0, Qt::AlignVCenter);
    _limit->setWrapping(false);
    rows->addSpacing(kInviteRowGap);
    rows->addLayout(limit);

    rows->addSpacing(kInviteHeaderGap);
    _share->setLeading(new KitIcon(InviteGlyphs::share, kButtonIconSize));
    _share->setObjectName(QStringLiteral("share"));
    // The link is read when the button is pressed, not when the handler is set, so the share uses
    // what refresh() stored last.
    _share->setOnPressed(
        [this] { spawnDetached(ShareSheet::current().shareText(_shown.link), QStringLiteral("share invite")); });
    rows->addWidget(_share);
    rows->addSpacing(8);

    _revoke->setLeading(busyLeading(_revokeIcon, _revokeLoader));
    _revoke->setObjectName(QStringLiteral("revoke"));
    _revoke->setOnPressed([this] { spawnDetached(_confirmRevoke(this, _shown.id), QStringLiteral("revoke invite")); });
    rows->addWidget(_revoke);
}

void InviteLinkCard::refresh()
{
    const InvitesScope* scope = _invites.get();
    const AppLocalizationsScope* localizations = _texts.get();
    // Both scopes are needed for the texts; if either is absent the card stays as it is.
    if (!scope || !localizations)
        return;
    const AppLocalizations& texts = localizations->localizations();
    const Language language = texts.language();
    const QList<PendingInvite>& invites = scope->state().invites;
    // Matched by id, since the other fields may differ from those the card was opened with. A
    // successful revoke drops the invite from the list before the sheet closes, and _opened keeps
    // the card filled in between.
    const auto live = std::find_if(invites.begin(), invites.end(),
                                   [this](const PendingInvite& invite) { return invite.id == _opened.id; });
    _shown = live != invites.end() ? *live : _opened;

    // An empty label counts as a missing one.
    _header->setTexts(_shown.label && !_shown.label->isEmpty() ? *_shown.label : InvitesTexts::invite(language), {});
    _mediaRow->setVisible(_shown.letter.has_value());
    if (_shown.letter)
        _media->setText(MediaDisplay::title(_shown.letter->track, texts) + QStringLiteral(" - ") +
                        MediaDisplay::subtitle(_shown.letter->track, texts));
    _link->setText(_shown.link);
    _limitLabel->setText(InvitesTexts::acceptanceLimit(language));
    // A limit of 0 is still a set limit and takes the first branch; only an absent one reads as no
    // limit.
    _limit->setText(_shown.usageLimit ? texts.inviteLimitUses(int(*_shown.usageLimit))
                                      : InvitesTexts::noLimit(language));
    static_cast<KitText*>(_share->label())->setText(InvitesTexts::share(language));
    static_cast<KitText*>(_revoke->label())->setText(InvitesTexts::revoke(language));

    // An empty revokingId equals no id, so the button is enabled while nothing is being revoked. A
    // revoke of another invite does not disable it either.
    const bool revoking = scope->state().revokingId == _shown.id;
    _revoke->setEnabled(!revoking);
    showBusy(_revokeIcon, _revokeLoader, revoking);
}

void InviteLinkCard::_copyLink()
{
    QGuiApplication::clipboard()->setText(_shown.link);
    showInviteToast(this, InvitesTexts::inviteCopied(AppLocalizationsScope::languageAt(this)));
}

// Static, with a QPointer instead of `this`, because the card can be destroyed while the coroutine
// waits. The id is passed by value and lives in the coroutine's own frame.
QCoro::Task<> InviteLinkCard::_confirmRevoke(QPointer<InviteLinkCard> card, QString id)
{
    const Language language = AppLocalizationsScope::languageAt(card);
    QCoro::Task<std::optional<bool>> asking =
        showConfirmationDialog(card, InvitesTexts::revokeQuestion(language), InvitesTexts::revokeMessage(language),
                               InvitesTexts::revoke(language), InvitesTexts::cancel(language));
    const std::optional<bool> answer = co_await std::move(asking);
    // An empty answer differs from true just as false does, so only an explicit yes goes on.
    if (!card || answer != true)
        co_return;
    QCoro::Task<bool> revoking = InvitesScope::scopeControllerOf(card).revokeInvite(id);
    const bool revoked = co_await std::move(revoking);
    // The card may have gone during the request; the outcome then has no place to be shown.
    if (!card)
        co_return;
    // On failure the sheet stays open, so the user can try again.
    if (!revoked) {
        showErrorToast(card, InvitesTexts::revokeFailed(language));
        co_return;
    }
    // Kept as the last step: closing the sheet can take the card with it, so nothing may use the
    // card afterwards.
    card->_close();
}

} // namespace qb
