/*
 * Shows one word in a child label and reserves room for the widest alternative. setWord stores the
 * vibe and language, then restyle measures the candidates, sets the text and style, and lays the
 * label out again. The width reaches layouts through sizeHint, which is only meaningful after a
 * setWord made under a theme scope.
 */
#include "core/widgets/vibe/vibe_word.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/text_label.h"
#include "core/widgets/widget_texts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

namespace qb {

namespace {

QString noVibeWord(Language language)
{
    return WidgetTexts::noVibe(language);
}

} // namespace

VibeWord::VibeWord(QWidget* parent) : QWidget(parent), _label(plainTextLabel(this))
{
    _label->setObjectName(QStringLiteral("vibe-word"));
    _label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void VibeWord::setWord(std::optional<Vibe> vibe, Language language)
{
    _vibe = vibe;
    _language = language;
    restyle();
}

void VibeWord::restyle()
{
    // Without a theme scope there are no fonts to measure, so the old text and width stay until
    // setWord is called again.
    if (!maybeScopeOf<ThemeScope>(this))
        return;
    const TextStyle emphasised = AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).labelMedium);
    const TextStyle muted = AppThemeContext::textMuted(this).labelMedium;
    // Each word is measured in the style it is shown in: muted for the absent vibe, emphasised for
    // the six others. Rounding up keeps a fractional advance from being cut off.
    int widest = qCeil(QFontMetricsF(muted.font()).horizontalAdvance(noVibeWord(_language)));
    const QFontMetricsF metrics(emphasised.font());
    for (int i = 0; i < 6; ++i)
        widest = std::max(widest, qCeil(metrics.horizontalAdvance(VibeLabelX::localizedLabel(Vibe(i), _language))));
    _widest = widest;
    const TextStyle& style = _vibe ? emphasised : muted;
    _label->setText(_vibe ? VibeLabelX::localizedLabel(*_vibe, _language) : noVibeWord(_language));
    applyTextStyle(_label, style);
    updateGeometry();
    // New text does not resize this widget, so the label is laid out directly; the handler ignores
    // its event, which makes null fine here.
    resizeEvent(nullptr);
}

QSize VibeWord::sizeHint() const
{
    return QSize(_widest, _label->sizeHint().height());
}

void VibeWord::resizeEvent(QResizeEvent*)
{
    _label->setGeometry(rect());
}

} // namespace qb
