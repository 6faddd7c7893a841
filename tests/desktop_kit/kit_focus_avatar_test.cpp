#include "core/app/theme/app_fonts.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "kit_host.h"
#include "support/ui/window_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A control whose face is a child covering it: the ring is drawn over the face.
QWidget* coveredControl()
{
    auto* control = new QWidget;
    control->setFocusPolicy(Qt::StrongFocus);
    auto* face = new QLabel(QStringLiteral("Juniper Vale"), control);
    face->setAutoFillBackground(true);
    face->resize(160, 36);
    return control;
}

TEST(FocusRing, ShowsOverAControlsFaceAfterTabButNotAfterAClick)
{
    KitHost host;
    auto* before = host.place(new QLineEdit, QPoint(20, 20), QSize(100, 30));
    auto* control = host.place(coveredControl(), QPoint(20, 70), QSize(160, 36));
    auto* ring = new FocusRing(control, RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, {}});
    auto* button = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("Save")), QPoint(20, 120));
    host.activateWindow();

    before->setFocus(Qt::OtherFocusReason);
    KitHost::key(before, Qt::Key_Tab);
    EXPECT_TRUE(control->hasFocus());
    EXPECT_TRUE(ring->isShowing());
    EXPECT_TRUE(KeyboardFocus::shownOn(control));
    // The ring is drawn on the control's box edge, over its face, in the kit's focus colour.
    EXPECT_EQ(host.probe(control, QPoint(control->width() / 2, 0)).rgb(), host.theme().focusOutlineStyle.color.rgb());
    KitHost::key(control, Qt::Key_Tab);
    EXPECT_TRUE(button->showsFocusRing());
    EXPECT_FALSE(ring->isShowing());
    EXPECT_NE(host.probe(control, QPoint(control->width() / 2, 0)).rgb(), host.theme().focusOutlineStyle.color.rgb());

    host.click(control);
    EXPECT_TRUE(control->hasFocus());
    EXPECT_FALSE(ring->isShowing());
    // Qt hands the focus on by Tab as a focused widget hides, after a click too: that shows no ring.
    host.click(before);
    control->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ring->isShowing());
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(button->showsFocusRing());
}

TEST(FocusOutline, StaysApartFromAFillOfItsOwnColour)
{
    KitHost host;
    auto* button = host.place(new KitButton(KitButton::Variant::primary, QStringLiteral("Send")), QPoint(20, 20));
    ASSERT_EQ(button->look(host.theme()).fill.rgb(), host.theme().focusOutlineStyle.color.rgb());
    focusAfterAKey(button);
    ASSERT_TRUE(button->showsFocusRing());
    const int y = button->height() / 2;
    const int ring = qRound(host.theme().focusOutlineStyle.width);
    EXPECT_EQ(host.probe(button, QPoint(0, y)).rgb(), host.theme().focusOutlineStyle.color.rgb());
    // Just inside the ring the background shows, so the ring reads on a primary fill.
    EXPECT_EQ(host.probe(button, QPoint(ring, y)).rgb(), host.theme().colors.background.rgb());
    EXPECT_EQ(host.probe(button, QPoint(ring + 3, y)).rgb(), button->look(host.theme()).fill.rgb());
}

TEST(KitAvatar, ShowsTheImageWhileSetAndTheInitialsOtherwise)
{
    KitHost host;
    TextStyle style = host.theme().typography.sans.md;
    style.color = Qt::black;
    auto* avatar = host.place(new KitAvatar(40, QStringLiteral("A"), style));
    const QPoint centreLeft(6, 20); // inside the circle, clear of the glyph
    EXPECT_EQ(host.probe(avatar, centreLeft).rgb(), host.theme().colors.muted.rgb());

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    avatar->setImage(image);
    EXPECT_TRUE(avatar->showsImage());
    EXPECT_EQ(host.probe(avatar, centreLeft).rgb(), QColor(Qt::red).rgb());

    avatar->clearImage();
    EXPECT_FALSE(avatar->showsImage());
    EXPECT_EQ(host.probe(avatar, centreLeft).rgb(), host.theme().colors.muted.rgb());
    // The initials are drawn at the centre.
    EXPECT_NE(host.probe(avatar, QPoint(20, 20)).rgb(), host.theme().colors.muted.rgb());
}

// Painted controls outside any kit scope (a caption button, a skin's glyph) still show a glyph given its
// own colour.
TEST(KitIcon, AGlyphWithItsOwnColourPaintsWithoutAKitTheme)
{
    AppFonts::registerAll();
    QWidget bare;
    auto* icon = new KitIcon(U'\uE04A', 20, QColor(Qt::red), &bare);
    icon->resize(icon->sizeHint());
    const QImage painted = icon->grab().toImage();
    bool red = false;
    for (int y = 0; y < painted.height() && !red; ++y) {
        for (int x = 0; x < painted.width() && !red; ++x)
            red = painted.pixelColor(x, y).red() > 200 && painted.pixelColor(x, y).alpha() > 200;
    }
    EXPECT_TRUE(red);
}

} // namespace
} // namespace qb
