#include "features/mail/screens/event_line.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/mail_texts.h"

namespace qb {

namespace {

constexpr char32_t kReplyGlyph = LucideGlyph::reply;
constexpr int kGlyphGap = 6;

bool isAlbum(const CorrespondentEvent& event)
{
    return event.mediaKind == MediaKind::album;
}

QString eventText(const Correspondent& correspondent, bool fresh, Language language)
{
    if (!correspondent.lastEvent)
        return fresh ? MailTexts::nowFriends(language) : MailTexts::noMusicYet(language);
    const CorrespondentEvent& event = *correspondent.lastEvent;
    switch (event.kind) {
    case CorrespondentEventKind::sentYouTrack:
        return event.mediaName ? MailTexts::sentYou(language, *event.mediaName)
                               : MailTexts::newMedia(language, isAlbum(event));
    case CorrespondentEventKind::repliedWithTrack:
        return event.mediaName ? MailTexts::repliedWithTo(language, isAlbum(event), *event.mediaName)
                               : MailTexts::repliedWith(language, isAlbum(event));
    case CorrespondentEventKind::reacted:
        return event.mediaName ? MailTexts::reactedTo(language, *event.mediaName) : MailTexts::newReaction(language);
    case CorrespondentEventKind::joined:
        break;
    }
    return MailTexts::nowFriends(language);
}

} // namespace

EventLine::EventLine(Correspondent correspondent, bool fresh, QWidget* parent)
    : QWidget(parent), _correspondent(std::move(correspondent)), _fresh(fresh),
      _reply(new KitIcon(kReplyGlyph, glyphSize, std::nullopt, this)),
      _reaction(new ReactionIcon(ReactionIconPainter{}, glyphSize, this)), _text(new KitText(QString(), {}, this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    _text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _text->setStyle([this](const KitTheme&) { return styleFor(this, _fresh); });
    refresh();
}

void EventLine::setCorrespondent(const Correspondent& correspondent, bool fresh)
{
    if (correspondent == _correspondent && fresh == _fresh)
        return;
    _correspondent = correspondent;
    _fresh = fresh;
    refresh();
}

TextStyle EventLine::styleFor(const QWidget* from, bool fresh)
{
    return fresh ? AppTextEmphasis::emphasized(AppThemeContext::textTheme(from).bodySmall)
                 : AppThemeContext::textMuted(from).bodySmall;
}

QString EventLine::textOf(const Correspondent& correspondent, bool fresh, const AppLocalizations& texts)
{
    return partsOf(correspondent, fresh, texts).join(QStringLiteral(" · "));
}

QStringList EventLine::partsOf(const Correspondent& correspondent, bool fresh, const AppLocalizations& texts)
{
    QStringList parts{eventText(correspondent, fresh, texts.language())};
    if (correspondent.waitingCount > 0)
        parts.append(texts.mailEventWaiting(int(correspondent.waitingCount)));
    return parts;
}

QWidget* EventLine::shownGlyph() const
{
    if (!_correspondent.lastEvent)
        return nullptr;
    const CorrespondentEvent& event = *_correspondent.lastEvent;
    if (event.kind == CorrespondentEventKind::repliedWithTrack)
        return _reply;
    if (event.kind == CorrespondentEventKind::reacted && event.reaction)
        return _reaction;
    return nullptr;
}

void EventLine::refresh()
{
    if (_texts.get())
        _text->setText(textOf(_correspondent, _fresh, AppLocalizations::of(this)));
    QWidget* glyph = shownGlyph();
    _reply->setVisible(glyph == _reply);
    _reaction->setVisible(glyph == _reaction);
    if (const ThemeScope* theme = _theme.get()) {
        const ColorScheme& scheme = theme->theme()->colorScheme;
        const QColor variant = scheme.onSurfaceVariant.value_or(scheme.onSurface);
        const bool freshReaction =
            _fresh && _correspondent.lastEvent && _correspondent.lastEvent->kind == CorrespondentEventKind::reacted;
        const QColor color = freshReaction ? scheme.primary : variant;
        _reply->setColor(color);
        if (glyph == _reaction)
            _reaction->setPainter({.reaction = *_correspondent.lastEvent->reaction, .color = color});
    }
    // The style reads `_fresh` at paint time; a new style object makes the text measure it again.
    _text->update();
    updateGeometry();
    place();
}

QSize EventLine::sizeHint() const
{
    const QSize text = _text->sizeHint();
    const int glyph = shownGlyph() ? glyphSize + kGlyphGap : 0;
    return QSize(glyph + text.width(), std::max(text.height(), shownGlyph() ? glyphSize : 0));
}

void EventLine::resizeEvent(QResizeEvent*)
{
    place();
}

void EventLine::place()
{
    int left = 0;
    if (QWidget* glyph = shownGlyph()) {
        glyph->setGeometry(0, (height() - glyphSize) / 2, glyphSize, glyphSize);
        left = glyphSize + kGlyphGap;
    }
    _text->setGeometry(left, 0, std::max(0, width() - left), height());
}

} // namespace qb
