#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "features/profile/screens/settings_page_scope.h"
#include "toolkit/scope.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

class KitText;

// The settings page's title on the chrome line, beside the floating back button when the page shows
// one; nothing (an empty box) outside a settings page.
class SettingsPageHeading : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPageHeading(QWidget* parent = nullptr);

    KitText* title() const { return _title; }
    // Where the title's box stands in the heading.
    QRect titleRect() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    KitText* _title;
    ScopeLink<SettingsPageScope> _pageTitle;
    ScopeLink<SettingsPageScope> _pageBack;
    ScopeLink<WindowChromeScope> _chrome;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<AppDensityScope> _density;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
