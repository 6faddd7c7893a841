#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/skin_tap_target.h"
#include "support/ui/test_host.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class BackPages : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override
    {
        auto* widget = new QWidget;
        if (page.name() == QStringLiteral("detail"))
            button = new ScreenHeaderBackButton({}, widget);
        return widget;
    }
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
    ASSERT_NE(factory.button, nullptr);

    factory.button->target().tap();
    EXPECT_EQ(*navigator->navigator().pages(), (Pages{root}));

    int pressed = 0;
    ScreenHeaderBackButton own([&] { ++pressed; });
    own.target().tap();
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace qb
