/*
 * Draws a rounded chip that puts an icon beside a paragraph of styled runs. The constructor
 * settles from the fields whether there is text beyond the label, and that flag picks the corner
 * radius and the insets which the inner layout and both size methods share. The content lives in a
 * body widget, either handed to a tap area or parented to the chip directly, and resizing
 * stretches whichever of the two is the direct child. The background and border take their colours
 * from the theme on each paint, while the icon's colour is pushed to it by the theme link.
 */
#include "features/mail/conversation/screens/reaction_reply.h"

#include "core/app/config/app_config.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/widget_texts.h"
#include "features/mail/conversation/screens/run_text.h"
#include "toolkit/paint_clipped.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kChipIconSize = 12;
constexpr int kChipIconTop = 2;
constexpr int kChipIconGap = 6;
constexpr qreal kChipTextRadius = 20;
constexpr qreal kChipPill = 9999;

} // namespace

ReactionReply::ReactionReply(Fields fields, Language language, QWidget* parent)
    : QWidget(parent), _sent(fields.sent), _body(new QWidget),
      _icon(new ReactionIcon({.reaction = fields.reaction}, kChipIconSize)), _text(nullptr),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
          // The icon's painter is read, given a new colour and set back, so its other settings
          // stay as they were.
          const ColorScheme& scheme = scope.theme()->colorScheme;
          auto painter = _icon->painter();
          painter.color = _sent ? scheme.primary : scheme.onSurfaceVariant.value_or(scheme.onSurface);
          _icon->setPainter(painter);
          update();
      })
{
    // The user's own removed message names its rule; the correspondent's only says it is gone.
    std::optional<QString> removed;
    // Once this is set it wins: a message that is also present is not shown.
    if (fields.messageRemoved)
        removed = WidgetTexts::removedMessage(*fields.messageRemoved, language, !_sent);
    // Has to be settled before insets() and radius() are called below, since both branch on it. An
    // empty message counts as none, which leaves the compact pill.
    _hasText = (fields.message && !fields.message->isEmpty()) || removed;
    // A pointer to the accessor, not a style: RunText calls it at layout time, so the chip's words
    // follow a theme change without being made again.
    const auto tone = _sent ? &AppThemeContext::textTheme : &AppThemeContext::textMuted;

    QList<RunText::Run> runs{
        {ReactionLabelX::localizedLabel(fields.reaction, language).toUpper(), tone, &TextTheme::labelSmall}};
    if (_hasText) {
        runs.append({QStringLiteral(" · "), &AppThemeContext::textMuted, &TextTheme::labelSmall});
        if (removed)
            runs.append({*removed, &AppThemeContext::textMuted, &TextTheme::bodySmall});
        else
            runs.append({*fields.message, tone, &TextTheme::bodySmall});
        // The support line goes in only for a removed message on a received letter, and only when
        // an address is configured. Its leading newline becomes a forced line break in RunText.
        const QString email = AppConfig::current().supportEmail;
        if (removed && !_sent && !email.isEmpty())
            runs.append({QLatin1Char('\n') + WidgetTexts::writeToSupport(email, language),
                         &AppThemeContext::textTertiary, &TextTheme::bodySmall});
    }
    // A removed text, with its rule and where to write, is never cut.
    _text = new RunText(std::move(runs), removed ? 0 : maxLines);

    _body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(_body);
    row->setContentsMargins(insets());
    row->setSpacing(kChipIconGap);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, kChipIconTop, 0, 0);
    iconColumn->addWidget(_icon);
    iconColumn->addStretch();
    row->addLayout(iconColumn);
    row->addWidget(_text, 1, Qt::AlignTop);
    // The chip itself has no layout; resizeEvent() sizes its child by hand. The tap area's
    // accessible name is the joined text of the runs, so the label and the message are both in it.
    if (fields.onTap) {
        _area = new TappableArea(std::move(fields.onTap), _body, radius(), std::nullopt, false, this);
        _area->setAccessibleName(_text->text());
    } else {
        _body->setParent(this);
    }
}

qreal ReactionReply::radius() const
{
    return _hasText ? kChipTextRadius : kChipPill;
}

QMargins ReactionReply::insets() const
{
    return _hasText ? QMargins(12, 8, 12, 8) : QMargins(8, 4, 8, 4);
}

// With text, a 400 wide paragraph gives 12 + 12 + 6 + 400 + 12 = 442, which is capped at 340. The
// height is then asked for at 340, where the text has 298 left to wrap in.
QSize ReactionReply::sizeHint() const
{
    const QMargins in = insets();
    const int natural = in.left() + kChipIconSize + kChipIconGap + _text->sizeHint().width() + in.right();
    const int width = std::min(natural, maxWidth);
    return QSize(width, heightForWidth(width));
}

// Repeats the arithmetic of the row built in the constructor, so a change to the margins, icon
// size or gap must reach both. The icon column sets a floor of 2 + 12 = 14, which makes a chip
// without text at least 4 + 14 + 4 = 22 high.
int ReactionReply::heightForWidth(int width) const
{
    const QMargins in = insets();
    const int textWidth = std::max(0, width - in.left() - kChipIconSize - kChipIconGap - in.right());
    return in.top() + std::max(kChipIconTop + kChipIconSize, _text->heightForWidth(textWidth)) + in.bottom();
}

void ReactionReply::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor container = scheme.surfaceContainer.value_or(scheme.surface);
    // Tinted over the container colour for a received letter, plain container for a sent one.
    const QColor fill = _sent ? container : AppPalette::tint(scheme.primary, container);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    paintClipped(painter, AppShapes::of(radius()).path(box), [&](QPainter& clipped) {
        AppShapes::of(radius(), BorderSide{scheme.outlineVariant}).paint(clipped, box, fill);
    });
}

void ReactionReply::resizeEvent(QResizeEvent*)
{
    // With a tap area the body was handed to it, so the area is what gets placed here.
    if (_area)
        _area->setGeometry(rect());
    else
        _body->setGeometry(rect());
}

} // namespace qb
