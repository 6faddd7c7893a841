/*
 * Places a glyph and a word side by side by hand, without a layout. Every change of vibe, theme or
 * language runs refresh(), which updates both children, announces the new size hint and places
 * them again; a colour change goes straight to the icon.
 */
#include "core/widgets/vibe/vibe_mark.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/text_label.h"
#include "core/widgets/vibe/vibe_icon.h"

#include <QLabel>

namespace qb {

// The icon needs a vibe even when there is none; the fallback is not seen, since refresh() hides
// the icon then.
VibeMark::VibeMark(std::optional<Vibe> vibe, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _vibe(vibe), _icon(new VibeIcon(vibe.value_or(Vibe::sadness), iconSize, color, this)),
      _word(plainTextLabel(this)), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    _word->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // As wide as its content at most; the word gives way first.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    refresh();
}

void VibeMark::setVibe(std::optional<Vibe> vibe)
{
    if (vibe == _vibe)
        return;
    _vibe = vibe;
    refresh();
}

void VibeMark::setColor(std::optional<QColor> color)
{
    _icon->setColor(std::move(color));
}

void VibeMark::refresh()
{
    _icon->setVisible(bool(_vibe));
    _word->setVisible(bool(_vibe));
    if (_vibe) {
        _icon->setVibe(*_vibe);
        const AppLocalizationsScope* localizations = _localizations.get();
        const Language language = localizations ? localizations->localizations().language() : Language::en;
        _word->setText(VibeLabelX::localizedLabel(*_vibe, language).toUpper());
        if (_theme.get()) {
            applyTextStyle(_word, AppThemeContext::textMuted(this).labelSmall);
        }
    }
    updateGeometry();
    // A new text can alter the word's height without resizing this widget, so the children are
    // placed by a direct call; the handler ignores its event, so null will do.
    resizeEvent(nullptr);
}

QSize VibeMark::sizeHint() const
{
    if (!_vibe)
        return QSize(0, 0);
    const QSize word = _word->sizeHint();
    return QSize(iconSize + spacing + word.width(), std::max(iconSize, word.height()));
}

QSize VibeMark::minimumSizeHint() const
{
    // The word may shrink to nothing, which leaves 16 + 6 = 22 px.
    return _vibe ? QSize(iconSize + spacing, sizeHint().height()) : QSize(0, 0);
}

void VibeMark::resizeEvent(QResizeEvent*)
{
    const int h = height();
    _icon->setGeometry(0, (h - iconSize) / 2, iconSize, iconSize);
    const int wordHeight = _word->sizeHint().height();
    // At a width of 50 the word gets 28 px; below 22 the max() keeps its width from going
    // negative.
    _word->setGeometry(iconSize + spacing, (h - wordHeight) / 2, std::max(0, width() - iconSize - spacing), wordHeight);
}

} // namespace qb
