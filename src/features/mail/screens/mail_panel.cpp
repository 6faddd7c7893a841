/*
 * Draws the Search and Invite buttons as pieces of one shared skin. Pointer, theme and friend
 * changes all end in applyPieces(), which builds the whole piece list again from the current flags
 * and hands it to the skin. The Search widget moves between two parents: the skin while there are
 * friends, the panel otherwise, so the same widget is used again when friends appear. Labels take
 * a separate path through applyTexts().
 */
#include "features/mail/screens/mail_panel.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tooltip.h"
#include "features/mail/mail_texts.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/mail/screens/search_neighbor.h"
#include "morph/shared/morph_shared_element.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/tug.h"

namespace qb {

namespace {

constexpr char32_t kSearchGlyph = LucideGlyph::search;
constexpr char32_t kInviteGlyph = LucideGlyph::userPlus;
constexpr int kGlyphSize = 20;
constexpr qreal kRadius = 16;
constexpr double kCell = 3;
// The Search side of 40 plus a gap of 12; with the Invite side of 40 it ends at 92, which is
// wideWidth. Change these together.
constexpr qreal kInviteLeft = 52;

} // namespace

// The scope links are the last members declared, so the targets, tooltips and skin exist before a
// link can call back, and the links are gone before QWidget deletes the children.
MailPanel::MailPanel(QString searchTag, std::function<void()> onSearch, std::function<void()> onInvite, QWidget* parent)
    : QWidget(parent), _searchTag(std::move(searchTag)), _searchChannel(std::make_shared<MorphPieceChannel>()),
      _inviteChannel(std::make_shared<MorphPieceChannel>()), _skin(new MorphSkin(this)),
      _searchTarget(
          new SkinTapTarget({}, std::move(onSearch),
                            new MorphSharedElement(QString::fromLatin1(MailSearchField::glyphElement),
                                                   MorphSharedFade::none, new KitIcon(kSearchGlyph, kGlyphSize)),
                            kRadius, false,
                            [this](bool lit) {
                                _searchLit = lit;
                                applyPieces();
                            })),
      _inviteTarget(new SkinTapTarget({}, std::move(onInvite), new KitIcon(kInviteGlyph, kGlyphSize), kRadius, false,
                                      [this](bool lit) {
                                          _inviteLit = lit;
                                          applyPieces();
                                      })),
      _searchTooltip(new KitTooltip(_searchTarget, {})), _inviteTooltip(new KitTooltip(_inviteTarget, {})),
      _searchPiece(new Tug(_searchTarget, _searchChannel)),
      _neighbor(new SearchNeighbor(_inviteChannel, new Tug(_inviteTarget, _inviteChannel))),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyTheme(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { applyTexts(scope.localizations().language()); })
{
    // The same widget is kept twice: typed for setFlight(), and guarded as the child handed to the
    // skin.
    _invitePiece = _neighbor;
    // The Search piece leaves the skin while there is nobody to search; it stays ours meanwhile.
    _searchPiece->setParent(this);
    _searchPiece->hide();
    _skin->setCell(kCell);
    _skin->setElevation(0);
    applyTexts(AppLocalizationsScope::languageAt(this));
    applyPieces();
}

MailPanel::~MailPanel()
{
    // The targets may hear the pointer leave as the children go: nothing may reach the pieces then.
    _searchTarget->setOnLitChanged({});
    _inviteTarget->setOnLitChanged({});
}

// The early return matters because the mail screen calls this on each rebuild, and the pieces need
// building again just when the answer changes.
void MailPanel::setHasFriends(bool hasFriends)
{
    if (hasFriends == _hasFriends)
        return;
    _hasFriends = hasFriends;
    applyPieces();
}

void MailPanel::setFlight(const std::shared_ptr<MorphFlight>& flight)
{
    _neighbor->setFlight(flight);
}

QSize MailPanel::sizeHint() const
{
    return {_hasFriends ? wideWidth : side, side};
}

// The skin is in no layout, so its size has to follow the panel's by hand.
void MailPanel::resizeEvent(QResizeEvent*)
{
    _skin->setGeometry(rect());
}

// Called from the theme link alone, so the scope is used without a null check. The Search icon is
// recoloured even while its piece is out of the skin, since the piece is then a child of the
// panel. The pieces come last because their tint is taken from the scheme.
void MailPanel::applyTheme()
{
    const ColorScheme& scheme = _theme.get()->theme()->colorScheme;
    _skin->setColor(scheme.surfaceContainer.value_or(scheme.surface));
    _skin->setStroke(AppSkin::floatingContour(scheme));
    for (KitIcon* icon : findChildren<KitIcon*>())
        icon->setColor(scheme.onSurface);
    applyPieces();
}

void MailPanel::applyTexts(Language language)
{
    _searchTarget->setSemanticLabel(MailTexts::search(language));
    _searchTooltip->setText(MailTexts::search(language));
    _inviteTarget->setSemanticLabel(MailTexts::invite(language));
    _inviteTooltip->setText(MailTexts::invite(language));
}

void MailPanel::applyPieces()
{
    // No tint while the pointer is away or before a theme scope is found, as in the constructor's
    // first pass.
    const auto tint = [this](bool lit) -> std::optional<QColor> {
        const ThemeScope* theme = _theme.get();
        if (!theme || !lit)
            return std::nullopt;
        const ColorScheme& scheme = theme->theme()->colorScheme;
        return scheme.surfaceContainerHigh.value_or(scheme.surface);
    };
    QList<MorphPiece> pieces;
    if (_hasFriends) {
        pieces.append({.id = _searchTag,
                       .rect = QRectF(0, 0, side, side),
                       .radius = kRadius,
                       .autoTag = true,
                       .channel = _searchChannel,
                       .tint = tint(_searchLit),
                       .child = _searchPiece});
    } else if (_searchPiece && _searchPiece->parentWidget() != this) {
        // Taken back before the skin would delete it with its piece.
        _searchPiece->setParent(this);
        _searchPiece->hide();
    }
    const qreal left = _hasFriends ? kInviteLeft : 0;
    pieces.append({.id = QStringLiteral("invite"),
                   .rect = QRectF(left, 0, side, side),
                   .radius = kRadius,
                   .channel = _inviteChannel,
                   .tint = tint(_inviteLit),
                   .child = _invitePiece});
    _skin->setPieces(std::move(pieces));
    // The piece was hidden explicitly, in the constructor or when it was taken back, and Qt keeps
    // such a widget hidden under a new parent until it is shown.
    if (_hasFriends)
        _searchPiece->show();
    // sizeHint() depends on _hasFriends (92 or 40 wide), so the parent layout must ask again.
    updateGeometry();
}

} // namespace qb
