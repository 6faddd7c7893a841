/*
 * Shows an error message beside an alert icon in a rounded, tinted box, and supplies the unfolding
 * container that such banners appear in. Colours come from the theme scope at paint time, so a
 * theme change needs only a repaint, while the icon and label are recoloured through their own
 * links.
 */
#include "features/auth/screens/auth_error_banner.h"

#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/text_label.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/auth/screens/auth_unfold.h"
#include "toolkit/rounded_superellipse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr char32_t kAlertCircle = LucideGlyph::circleAlert;
constexpr int kBannerPadding = 12;
constexpr qreal kBannerRadius = 8;

} // namespace

AuthErrorBanner::AuthErrorBanner(const QString& message, QWidget* parent)
    : QWidget(parent), _icon(new KitIcon(kAlertCircle, 20)), _text(plainTextLabel(this)),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& theme) {
                 _icon->setColor(theme.theme()->colorScheme.error);
                 update();
             }),
      // The stock label takes its palette once the theme has settled, not on every frame of a change.
      _labelTheme(this, &ThemeScope::themeSettled,
                  [this](ThemeScope&) { applyTextStyle(_text, AppThemeContext::textDestructive(this).bodyMedium); })
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The message wraps, so the height depends on the width. Parent layouts call heightForWidth()
    // only when the policy carries this flag; without it a long message could be given too little
    // height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _text->setWordWrap(true);
    _text->setText(message);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding);
    row->setSpacing(8);
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_text, 1);
}

QString AuthErrorBanner::message() const
{
    return _text->text();
}

int AuthErrorBanner::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

QSize AuthErrorBanner::sizeHint() const
{
    return layout()->sizeHint();
}

void AuthErrorBanner::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    const QColor background = AppPalette::tint(scheme.error, scheme.surface);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    const QPainterPath shape = roundedSuperellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBannerRadius);
    painter.fillPath(shape, background);
    painter.setPen(QPen(AppPalette::wash(scheme.error, background), 1));
    painter.drawPath(shape);
}

AuthUnfold* AuthErrorBanner::makeSwitcher(QWidget* parent)
{
    return new AuthUnfold(QMargins(0, 0, 0, 16), parent);
}

void AuthErrorBanner::switcher(AuthUnfold& unfold, const std::optional<QString>& text)
{
    // The factory holds its own copy of the text, so it does not depend on the caller's argument.
    // It dereferences that copy and may therefore run only when there is a text.
    unfold.show(text, [text] { return new AuthErrorBanner(*text); });
}

} // namespace qb
