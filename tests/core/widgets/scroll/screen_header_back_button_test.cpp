/*
 * Checks what a tap on the header's back button does, and that two glyph buttons keep their
 * wording in step with the language. For the tap, a page factory puts the button inside a
 * navigator with two pages, so the pop can be read from the page list; a second button brings its
 * own callback instead. For the wording, a table of owners is built under Russian and the language
 * is switched while the widgets stay alive.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/kit_tooltip.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/test_host.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/scroll/scroll_view.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class BackPages : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override
    {
        auto* widget = new QWidget;
        // The root page stays a bare widget, so the pointer is set by the detail page alone.
        if (page.name() == QStringLiteral("detail"))
            button = new ScreenHeaderBackButton({}, widget);
        return widget;
    }
    // Borrowed from the page's widget, which is its parent and deletes it; use it only while that
    // widget exists.
    ScreenHeaderBackButton* button = nullptr;
};

TEST(ScreenHeaderBackButton, WithoutOnPressedItPopsTheNearestNavigator)
{
    TestHost host;
    BackPages factory;
    const PagePtr root = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("root")});
    const PagePtr detail = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("detail")});
    auto* navigator =
        host.place(new AppNavigatorWidget({.navigation = {.pages = {root, detail}}, .factory = &factory}));
    host.time().flush();
    // Stops the test here if the detail page was never built, before a null button is tapped.
    ASSERT_NE(factory.button, nullptr);

    factory.button->target().tap();
    EXPECT_EQ(*navigator->navigator().pages(), (Pages{root}));

    int pressed = 0;
    ScreenHeaderBackButton own([&] { ++pressed; });
    own.target().tap();
    EXPECT_EQ(pressed, 1);
}

TEST(SkinGlyphButton, TooltipAndAccessibleNameFollowTheLanguage)
{
    const struct {
        const char* button;
        // Places the button's owner and answers how to find the button.
        std::function<std::function<SkinGlyphButton*()>(TestHost&)> place;
        QString english;
        QString russian;
    } cases[] = {
        {"back",
         [](TestHost& host) {
             SkinGlyphButton* button = host.place(new ScreenHeaderBackButton([] {}));
             return [button] { return button; };
         },
         "Back", "Назад"},
        {"scroll to top",
         [](TestHost& host) {
             host.install<ContentAreaScope>(ContentAreaScope::Area{.width = 800, .desktop = true});
             auto* scaffold = host.place(new ScrollScaffold({.body = new ScrollView}));
             // Asks the scaffold on each call, because the owner is placed before the first layout
             // has run.
             return [scaffold] { return scaffold->scrollToTopButton(); };
         },
         "Scroll to top", "Наверх"},
    };
    for (const auto& c : cases) {
        TestHost host;
        // Built where the language is already Russian, then switched to English and back.
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
        const auto buttonOf = c.place(host);
        host.time().flush();
        // The first pass checks the wording as built, the second a live change and the third the
        // way back.
        for (const auto& [language, label] :
             {std::pair{QLocale::Russian, c.russian}, {QLocale::English, c.english}, {QLocale::Russian, c.russian}}) {
            host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
            SkinGlyphButton* button = buttonOf();
            ASSERT_NE(button, nullptr) << c.button;
            EXPECT_EQ(button->label(), label) << c.button;
            // The label, the tooltip and the accessible name are separate places to update, so
            // each is compared.
            EXPECT_EQ(button->target().findChild<KitTooltip*>()->text(), label) << c.button;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&button->target())->text(QAccessible::Name), label)
                << c.button;
        }
    }
}

} // namespace
} // namespace qb
