/*
 * Places the page title by hand on the window's chrome line and derives the heading's height from
 * that place. Scope links watch the title, back button, chrome, view padding and density, and each
 * change runs relayout(), which moves the title and announces a new size hint. A theme change only
 * repaints the title.
 */
#include "features/profile/screens/settings_page_heading.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/window/window_chrome_context.h"
#include "desktop_kit/kit_text.h"

#include <QResizeEvent>
#include <algorithm>

namespace qb {

namespace {

constexpr int kBesideBack = 12;
constexpr int kAboveTitle = 8;
constexpr int kBelowTitle = 16;

} // namespace

SettingsPageHeading::SettingsPageHeading(QWidget* parent)
    : QWidget(parent), _title(new KitText({}, {}, this)), _pageTitle(this, &SettingsPageScope::titleChanged,
                                                                     [this](SettingsPageScope& scope) {
                                                                         _title->setText(scope.title());
                                                                         relayout();
                                                                     }),
      _pageBack(this, &SettingsPageScope::showsBackChanged, [this](SettingsPageScope&) { relayout(); }),
      _chrome(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { relayout(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { relayout(); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { relayout(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { _title->update(); })
{
    _title->setStyle([this](const KitTheme&) { return AppThemeContext::textTheme(this).titleLarge; });
    // The height is exactly the size hint, so whatever moves the title must also call
    // updateGeometry().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    relayout();
}

QRect SettingsPageHeading::titleRect() const
{
    const SettingsPageScope* page = SettingsPageScope::maybeOf(this);
    // Without a page scope or a theme above, the null rectangle makes sizeHint() ask for no
    // height.
    if (!page || !maybeScopeOf<ThemeScope>(this))
        return {};
    const QMarginsF span = WindowChromeContext::chromeLineSpan(this);
    const double tapZone = AppThemeContext::tapZone(this);
    // With a left span of 16, a tap zone of 48 and the back button shown, the title starts at 16 +
    // 48 + 12 = 76; without the button, at 16.
    const double start = std::max(span.left(), page->showsBack() ? span.left() + tapZone + kBesideBack : 0.0);
    const double top = WindowChromeContext::chromeLineTop(this) + kAboveTitle;
    return QRectF(start, top, std::max(0.0, width() - start - span.right()), tapZone).toRect();
}

QSize SettingsPageHeading::sizeHint() const
{
    const QRect title = titleRect();
    // QRect::bottom() is the last row inside, hence the 1: a title at top 8 and 48 high has bottom
    // 55, giving 55 + 1 + 16 = 72.
    return {0, title.isNull() ? 0 : title.bottom() + 1 + kBelowTitle};
}

void SettingsPageHeading::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _title->setGeometry(titleRect());
}

void SettingsPageHeading::relayout()
{
    _title->setVisible(SettingsPageScope::maybeOf(this));
    _title->setGeometry(titleRect());
    updateGeometry();
}

} // namespace qb
