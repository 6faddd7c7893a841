/*
 * Shows the notice as one or two wrapping labels in a column and paints the border itself, in the
 * margin left for it. The constructor makes the labels without wording them. apply gives them text
 * and style once both a language scope and a theme are found, and it runs again when either
 * changes. Whether there is a support line is settled once, in the constructor.
 */
#include "core/widgets/moderation/removed_note.h"

#include "core/app/config/app_config.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/text_label.h"
#include "core/widgets/widget_texts.h"
#include "toolkit/filled_shape.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {
namespace {

constexpr int kBorder = 3;
constexpr int kGap = 12;

} // namespace

RemovedNote::RemovedNote(ModerationRule rule, bool showRule, QWidget* parent)
    : QWidget(parent), _rule(rule), _showRule(showRule), _text(plainTextLabel(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { apply(); })
{
    auto* column = new QVBoxLayout(this);
    // 3 px of border and 12 px of gap put the text 15 px in.
    column->setContentsMargins(kBorder + kGap, 0, 0, 0);
    column->setSpacing(0);
    _text->setWordWrap(true);
    column->addWidget(_text);
    // Without an address the line would have nobody to name, so it is left out.
    if (_showRule && !AppConfig::current().supportEmail.isEmpty()) {
        _support = plainTextLabel(this);
        _support->setWordWrap(true);
        column->addWidget(_support);
    }
}

void RemovedNote::apply()
{
    // The language scope is looked up on every call, not held by a link like the theme. If either
    // is absent the labels keep what they have until the next call.
    const auto* scope = maybeScopeOf<AppLocalizationsScope>(this);
    if (!scope || !_theme.get())
        return;
    const AppLocalizations& localizations = scope->localizations();
    _text->setText(WidgetTexts::removedNote(_rule, localizations.language(), _showRule));
    applyTextStyle(_text, AppThemeContext::textMuted(this).bodyMedium);
    if (_support) {
        const QString email = AppConfig::current().supportEmail;
        _support->setText(WidgetTexts::writeToSupport(email, localizations.language()));
        applyTextStyle(_support, AppThemeContext::textTertiary(this).bodySmall);
    }
    update();
}

bool RemovedNote::event(QEvent* event)
{
    // The event still goes on to the base class afterwards.
    if (event->type() == QEvent::LanguageChange)
        apply();
    return QWidget::event(event);
}

void RemovedNote::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    // In a right-to-left layout the start edge is the right one: at a width of 200 the border
    // covers x = 197 to 199.
    const QRect border = layoutDirection() == Qt::RightToLeft ? QRect(width() - kBorder, 0, kBorder, height())
                                                              : QRect(0, 0, kBorder, height());
    // Translucent in the dark theme, and as tall as the notice.
    fillBand(painter, border, theme->theme()->colorScheme.outlineVariant);
}

} // namespace qb
