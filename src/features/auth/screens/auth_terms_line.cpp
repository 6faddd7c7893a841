#include "features/auth/screens/auth_terms_line.h"

#include "core/app/links/site_links.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "features/auth/auth_texts.h"

namespace qb {

namespace {

QString span(const QString& text, const QColor& color)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

QString link(const QString& href, const QString& text, const QColor& color)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
        .arg(href, color.name(), text.toHtmlEscaped());
}

QCoro::Task<> openIgnoringResult(QUrl url)
{
    co_await SiteLinks::open(std::move(url));
}

} // namespace

AuthTermsLine::AuthTermsLine(QWidget* parent)
    : QLabel(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { compose(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { compose(); })
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter);
    connect(this, &QLabel::linkActivated, this, &AuthTermsLine::openLink);
}

void AuthTermsLine::openLink(const QString& href)
{
    const QUrl url = href == QLatin1String(termsHref) ? SiteLinks::termsOfService() : SiteLinks::privacyPolicy();
    spawnDetached(openIgnoringResult(url), QStringLiteral("open a terms page"));
}

void AuthTermsLine::compose()
{
    if (!_theme.get())
        return;
    const Language language = AppLocalizationsScope::languageAt(this);
    const TextStyle& muted = AppThemeContext::textMuted(this).labelMedium;
    const TextStyle& normal = AppThemeContext::textTheme(this).labelMedium;
    const QColor mutedColor = muted.color.value_or(palette().color(QPalette::WindowText));
    const QColor linkColor = normal.color.value_or(palette().color(QPalette::WindowText));
    setFont(muted.font());
    setText(span(AuthTexts::termsLead(language), mutedColor) +
            link(QString::fromLatin1(termsHref), AuthTexts::termsOfService(language), linkColor) +
            span(AuthTexts::termsJoin(language), mutedColor) +
            link(QString::fromLatin1(privacyHref), AuthTexts::privacyPolicy(language), linkColor));
}

} // namespace qb
