/*
 * Sets a note's text beside a vertical rule that the widget paints itself. The text's style comes
 * from a callback, while a theme change calls update() so that the rule is painted in the new
 * colour.
 */
#include "core/widgets/music_card/note_quote.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "desktop_kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qb {

NoteQuote::NoteQuote(const QString& text, QWidget* parent)
    : QWidget(parent),
      _text(new KitText(text, [this](const KitTheme&) { return AppThemeContext::textTheme(this).bodyMedium; })),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    _text->setWrapping(true);
    auto* layout = new QHBoxLayout(this);
    // 3 px of rule and 12 px of inset make 15 px.
    layout->setContentsMargins(rule + inset, 0, 0, 0);
    layout->addWidget(_text);
}

void NoteQuote::setText(const QString& text)
{
    _text->setText(text);
}

void NoteQuote::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    QPainter painter(this);
    // In a right-to-left layout the rule moves to the other edge: at width 200 it starts at x 197.
    painter.fillRect(QRect(isRightToLeft() ? width() - rule : 0, 0, rule, height()),
                     scheme.onSurfaceVariant.value_or(scheme.onSurface));
}

} // namespace qb
