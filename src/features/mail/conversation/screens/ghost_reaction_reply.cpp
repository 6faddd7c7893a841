/*
 * Shows a reaction prompt as an icon and an upper-cased label, with one tap area stretched over
 * the whole widget. The constructor builds the row and hands it to that area, resizing keeps the
 * area on the full rect, and painting lays the shared pill surface beneath. The theme link
 * recolours the icon and asks for a repaint. The label and the accessible name are set once from
 * the language passed in, so another language takes a new widget.
 */
#include "features/mail/conversation/screens/ghost_reaction_reply.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/outlined_pill.h"
#include "features/mail/mail_texts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qb {

namespace {

constexpr char32_t kGhostReactGlyph = LucideGlyph::smilePlus;
constexpr int kGhostIconSize = 12;
constexpr qreal kGhostPill = 9999;

} // namespace

GhostReactionReply::GhostReactionReply(std::function<void()> onTap, Language language, QWidget* parent)
    : QWidget(parent), _icon(new KitIcon(kGhostReactGlyph, kGhostIconSize)), _body(nullptr),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
          const ColorScheme& scheme = scope.theme()->colorScheme;
          // The variant colour is optional in a scheme; the plain onSurface stands in when it is
          // absent.
          _icon->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
          update();
      })
{
    auto* body = _body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    row->addWidget(
        themedText(MailTexts::howWasIt(language).toUpper(), &AppThemeContext::textMuted, &TextTheme::labelSmall), 0,
        Qt::AlignVCenter);
    _area = new TappableArea(std::move(onTap), body, kGhostPill, std::nullopt, false, this);
    _area->setAccessibleName(MailTexts::react(language));
}

QSize GhostReactionReply::sizeHint() const
{
    // The pill's own size: the letter places it, so the tap zone's minimum does not make it taller.
    return _body->sizeHint();
}

void GhostReactionReply::resizeEvent(QResizeEvent*)
{
    _area->setGeometry(rect());
}

void GhostReactionReply::paintEvent(QPaintEvent*)
{
    // Without a theme scope there are no colours to paint with, so the surface is left out.
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    OutlinedPill::paintSurface(painter, rect(), theme->theme()->colorScheme);
}

} // namespace qb
