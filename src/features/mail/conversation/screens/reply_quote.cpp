/*
 * Lays out a single row of a coloured rule, optional artwork and a caption over an optional name,
 * and wraps it in one tap area. The content is fixed in the constructor, so a changed name or
 * artwork needs a new quote. The rule watches the theme itself and repaints when it changes.
 */
#include "features/mail/conversation/screens/reply_quote.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_text.h"
#include "features/mail/mail_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kQuoteRuleWidth = 3;
constexpr int kQuoteRuleHeight = 32;
constexpr int kQuoteGap = 8;
constexpr qreal kQuoteRadius = 12;

} // namespace

// The fully rounded bar at the quote's start.
class ReplyQuote::Rule : public QWidget {
public:
    // The colour is looked up while painting, so a theme change needs no more than a repaint.
    Rule() : _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
    {
        setFixedSize(kQuoteRuleWidth, kQuoteRuleHeight);
        // Purely decorative, so assistive technology skips it.
        hideFromAccessibility(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeScope* theme = _theme.get();
        if (!theme)
            return;
        const ColorScheme& scheme = theme->theme()->colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.onSurfaceVariant.value_or(scheme.onSurface));
        // Half the width as radius, 1.5 for a width of 3, turns both ends into half circles.
        painter.drawRoundedRect(rect(), kQuoteRuleWidth / 2.0, kQuoteRuleWidth / 2.0);
    }

private:
    ScopeLink<ThemeScope> _theme;
};

ReplyQuote::ReplyQuote(std::optional<QString> mediaName, std::optional<QString> artworkUrl, std::function<void()> onTap,
                       Language language, QWidget* parent)
    : QWidget(parent)
{
    auto* body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kQuoteGap);
    row->addWidget(new Rule, 0, Qt::AlignVCenter);
    // Without a URL no widget is made: the row closes up and art() stays null.
    if (artworkUrl) {
        _art = new AlbumArt(artworkUrl, AlbumArtSize::inline_);
        hideFromAccessibility(_art);
        row->addWidget(_art, 0, Qt::AlignVCenter);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // With the stretch at the end this centres the lines, so a caption without a name sits in the
    // middle of the row.
    column->addStretch();
    column->addWidget(
        themedText(MailTexts::inReplyTo(language).toUpper(), &AppThemeContext::textMuted, &TextTheme::labelSmall));
    // An empty name is treated like an unknown one, and nameText() then stays null.
    if (mediaName && !mediaName->isEmpty()) {
        _name = themedText(*mediaName, &AppThemeContext::textTheme, &TextTheme::labelSmall);
        column->addWidget(_name);
    }
    column->addStretch();
    row->addLayout(column, 1);
    // The area takes the whole row, so a tap on the rule or the artwork counts as much as one on
    // the words.
    _area = new TappableArea(std::move(onTap), body, kQuoteRadius);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_area);
}

} // namespace qb
