#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_ink.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/skin_glyph_button.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tooltip.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/skin/morph_skin.h"
#include "support/fake_time.h"
#include "support/ui/window_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// A themed window with one 48 × 48 target at (100, 100), its lit reports and its taps.
class SkinTapTargetTest : public ::testing::Test {
protected:
    SkinTapTargetTest()
    {
        theme = new ThemeScope(&window, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable)));
        new AppDensityScope(&window, AppDensity::comfortable);
        window.resize(300, 300);
        // Not the light ink's own grey, which the default window colour happens to be.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SkinTapTarget* place(bool withAction, bool showLit = true)
    {
        auto* target = new SkinTapTarget(
            QStringLiteral("Compose"), withAction ? tapAction() : SkinTapTarget::Action{}, new QWidget, 16, showLit,
            [this](bool lit) { reports.push_back(lit); }, &window);
        target->setGeometry(100, 100, 48, 48);
        window.show();
        return target;
    }
    SkinTapTarget::Action tapAction()
    {
        return [this] { ++taps; };
    }

    static void send(QWidget* to, QEvent::Type type, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(24, 24), to->mapToGlobal(QPointF(24, 24)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    }
    static void enter(QWidget* to)
    {
        QEnterEvent event(QPointF(24, 24), QPointF(24, 24), QPointF(24, 24));
        QCoreApplication::sendEvent(to, &event);
    }
    static void leave(QWidget* to)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(to, &event);
    }
    static void key(QWidget* to, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    }
    // The target's middle as painted over the window.
    static QColor centre(QWidget* target) { return target->grab().toImage().pixelColor(24, 24); }

    FakeTime time;
    // Declared before the window: its targets report as they are hidden with it.
    std::vector<bool> reports;
    int taps = 0;
    QWidget window;
    ThemeScope* theme;
};

TEST_F(SkinTapTargetTest, TabShowsTheFocusOutlineWithoutTheFillAndEnterTaps)
{
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::TabFocus);
    SkinTapTarget* target = place(true);
    const QColor unlit = centre(target);
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::TabFocusReason);
    key(before, Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus());
    EXPECT_TRUE(target->showsFocusOutline());
    EXPECT_FALSE(target->isLit());
    EXPECT_EQ(centre(target), unlit);
    EXPECT_TRUE(reports.empty());

    key(target, Qt::Key_Return);
    key(target, Qt::Key_Space);
    EXPECT_EQ(taps, 2);

    // A click focuses nothing that shows: a press of the pointer in the window, then the focus it gives.
    target->clearFocus();
    WindowInput(target->window()).click(QPoint(1, 1));
    target->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(target->showsFocusOutline());

    // Hover lights it and, with `showLit`, paints the ink.
    enter(target);
    EXPECT_TRUE(target->isLit());
    EXPECT_EQ(centre(target), theme->theme()->extension<AppInk>().hover);
}

TEST_F(SkinTapTargetTest, IsAnnouncedAsAButtonNamedByItsLabel)
{
    SkinTapTarget* target = place(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Compose"));
    EXPECT_FALSE(accessible->state().disabled);
    EXPECT_TRUE(accessible->state().focusable);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);

    target->setOnTap({});
    EXPECT_TRUE(accessible->state().disabled);
    EXPECT_TRUE(actions->actionNames().isEmpty());
    target->setSemanticLabel(QStringLiteral("Write"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Write"));
}

TEST_F(SkinTapTargetTest, ADisabledTargetNeitherLightsNorShowsTheClickCursor)
{
    SkinTapTarget* target = place(false);
    const QColor unlit = centre(target);
    EXPECT_FALSE(target->testAttribute(Qt::WA_SetCursor)) << "the cursor of what lies underneath";
    EXPECT_EQ(target->focusPolicy(), Qt::NoFocus);
    enter(target);
    send(target, QEvent::MouseButtonPress);
    send(target, QEvent::MouseButtonRelease, Qt::NoButton);
    key(target, Qt::Key_Return);
    EXPECT_FALSE(target->isLit());
    EXPECT_EQ(centre(target), unlit);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(reports.empty());

    target->setOnTap(tapAction());
    EXPECT_EQ(target->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(SkinTapTargetTest, ReportsEachFlipOfLitOnce)
{
    SkinTapTarget* target = place(true);
    // Press and release without moving, the pointer not hovering.
    send(target, QEvent::MouseButtonPress);
    send(target, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(taps, 1);

    // Hovering: lit from the enter to the leave, whatever the press does in between.
    reports.clear();
    enter(target);
    send(target, QEvent::MouseButtonPress);
    send(target, QEvent::MouseButtonRelease, Qt::NoButton);
    leave(target);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(taps, 2);
}

TEST_F(SkinTapTargetTest, RemovingTheActionReportsOnceAfterTheFrameUnlessTheTargetIsGone)
{
    SkinTapTarget* target = place(true);
    enter(target);
    ASSERT_EQ(reports, std::vector<bool>{true});
    target->setOnTap({});
    EXPECT_EQ(reports, std::vector<bool>{true}) << "not within the change";
    EXPECT_FALSE(target->isLit());
    time.flush();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    time.flush();
    EXPECT_EQ(reports.size(), 2u);

    // Given back while still hovered: lit again, reported once after the frame.
    target->setOnTap(tapAction());
    time.flush();
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));

    target->setOnTap({});
    delete target;
    time.flush();
    EXPECT_EQ(reports.size(), 3u);
}

class SkinGlyphButtonTest : public SkinTapTargetTest {};

TEST_F(SkinGlyphButtonTest, WithoutATapActionShowsItsGlyphAndIgnoresClicksAndKeys)
{
    auto* button = new SkinGlyphButton(char32_t(57418), QStringLiteral("Scroll to top"), {}, &window);
    button->setGeometry(QRect(QPoint(100, 100), button->sizeHint()));
    window.show();
    time.flush();
    EXPECT_EQ(button->size(), QSize(48, 48)) << "a comfortable tap zone";
    const KitIcon* glyph = button->target().findChild<KitIcon*>();
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->isVisible());
    EXPECT_EQ(glyph->glyph(), U'\uE04A');
    EXPECT_EQ(glyph->glyphSize(), 20);
    ASSERT_NE(button->target().findChild<KitTooltip*>(), nullptr);
    EXPECT_EQ(button->target().findChild<KitTooltip*>()->text(), QStringLiteral("Scroll to top"));

    SkinTapTarget& target = button->target();
    enter(&target);
    send(&target, QEvent::MouseButtonPress);
    send(&target, QEvent::MouseButtonRelease, Qt::NoButton);
    key(&target, Qt::Key_Return);
    EXPECT_FALSE(button->isLit());
    EXPECT_FALSE(button->skin().pieces().constFirst().tint.has_value());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&target)->text(QAccessible::Name), QStringLiteral("Scroll to top"));
    leave(&target);

    // With an action, hover tints the piece (no ink fill) and a press pulls it through the shared channel.
    button->setOnTap(tapAction());
    time.flush();
    enter(&target);
    const ColorScheme& scheme = theme->theme()->colorScheme;
    EXPECT_EQ(button->skin().pieces().constFirst().tint, scheme.surfaceContainerHigh);
    EXPECT_EQ(button->skin().pieces().constFirst().channel, button->channel());
    send(&target, QEvent::MouseButtonPress);
    time.advance(160ms);
    EXPECT_GT(button->channel()->scaleX(), 1);
    send(&target, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(taps, 1);
    time.advance(2s);
    EXPECT_TRUE(button->channel()->isIdentity());
}

} // namespace
} // namespace qb
