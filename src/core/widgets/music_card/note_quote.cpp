#include "core/widgets/music_card/note_quote.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qb {

NoteQuote::NoteQuote(const QString& text, QWidget* parent)
    : QWidget(parent), _label(plainTextLabel(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    _label->setText(text);
    _label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(rule + inset, 0, 0, 0);
    layout->addWidget(_label);
    refresh();
}

void NoteQuote::setText(const QString& text)
{
    _label->setText(text);
}

void NoteQuote::refresh()
{
    if (_theme.get())
        applyTextStyle(_label, AppThemeContext::textTheme(this).bodyMedium);
    update();
}

void NoteQuote::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    QPainter painter(this);
    painter.fillRect(QRect(isRightToLeft() ? width() - rule : 0, 0, rule, height()),
                     scheme.onSurfaceVariant.value_or(scheme.onSurface));
}

} // namespace qb
