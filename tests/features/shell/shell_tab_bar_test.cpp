// The floating tab bar on its own: what a drag across the tabs does to the cells, and its surface.
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "morph/skin/morph_skin.h"
#include "support/ui/test_host.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The bar of a 500 px window, under the scopes the shell gives it.
class ShellTabBarTest : public ::testing::Test {
protected:
    ShellTabBarTest()
    {
        new BottomBarScope(stage, &controller);
        bar = new ShellTabBar([] {}, stage);
        bar->setGeometry(0, 0, 468, 56);
        bar->show();
        // Long enough for the pill's first settle, and the capsule's swell with it, to come to rest.
        host.time().advance(3s);
    }

    // The skin's surface alone, under the bar's content, at a device pixel ratio of 2 on a canvas of the
    // bar's first size.
    QImage surface() const
    {
        QImage image(QSize(468, 56) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        bar->skin().render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    void mouse(QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* selector = &bar->selector();
        const QPointF at(x, selector->height() / 2.0);
        QMouseEvent event(type, at, selector->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(selector, &event);
    }

    void setTheme(std::shared_ptr<const AppTheme> theme)
    {
        host.theme().setTheme(std::move(theme));
        host.time().advance(500ms);
    }

    TestHost host;
    BottomBarStateController controller{0};
    QWidget* stage = host.place(new QWidget);
    ShellTabBar* bar = nullptr;
};

// Each crossing of a drag makes another tab active: the cells are restyled where they are, not built
// again, and the active one reads as such to the eye and to assistive technology.
TEST_F(ShellTabBarTest, ADragAcrossTheTabsRestylesTheSameCells)
{
    const QList<ShellTabCell*> cells{bar->cell(0), bar->cell(1), bar->cell(2)};
    const double slot = bar->selector().width() / 3.0;
    mouse(QEvent::MouseButtonPress, slot / 2, Qt::LeftButton, Qt::LeftButton);
    for (double x = slot / 2; x <= slot * 1.5; x += 10) {
        mouse(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
        host.time().advance(16ms);
    }
    ASSERT_EQ(bar->selector().active(), 1);
    const AppTheme& theme = *host.theme().theme();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->cell(i), cells[i]);
        EXPECT_EQ(cells[i]->isActive(), i == 1);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(cells[i])->state().selected, i == 1);
        const TextStyle& style = i == 1 ? theme.textTheme.labelSmall : theme.extension<AppTextTones>().muted.labelSmall;
        ASSERT_TRUE(style.color);
        EXPECT_EQ(cells[i]->findChild<QLabel*>()->palette().color(QPalette::WindowText), *style.color);
    }
    EXPECT_EQ(controller.value(), 0) << "nothing is picked before the release";
}

// The skin keeps the picture of its surface while nothing about it changes: another theme or another
// width shows at once, and going back gives the first picture again.
TEST_F(ShellTabBarTest, TheSurfaceFollowsTheThemeAndTheWidth)
{
    const std::shared_ptr<const AppTheme> light = host.theme().theme();
    const QImage first = surface();
    EXPECT_EQ(surface(), first);

    setTheme(AppTheme::of(Brightness::dark, light->visualDensity));
    EXPECT_NE(surface(), first);
    setTheme(light);
    EXPECT_EQ(surface(), first);

    bar->resize(440, 56);
    EXPECT_NE(surface(), first);
    bar->resize(468, 56);
    EXPECT_EQ(surface(), first);
}

} // namespace
} // namespace qb
