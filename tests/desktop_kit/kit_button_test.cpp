/*
 * Drives the kit's buttons, tiles, switch and text inside a KitHost window and checks what they
 * report, paint and announce. The look test walks a table of variant and state pairs under both
 * brightnesses and compares the computed look, the label's colour and one sampled pixel. The input
 * tests send clicks, keys or accessibility actions and count callbacks, before and after the
 * control is disabled. The text tests compare size hints, layout counts and rendered ink with font
 * metrics. Counts run on through a test, so moving or adding a step changes the numbers expected
 * after it.
 */
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "kit_host.h"
#include "toolkit/color_math.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace qb {
namespace {

using Variant = KitButton::Variant;

// The look test's failure trace prints the state as a number, so the order here is what decodes
// it: 2 is pressed.
enum class State { rest, hovered, pressed, disabled };

// The expected look is a function because the same row runs under both themes, and its colours are
// known only once a host has a theme.
struct LookCase {
    Variant variant;
    State state;
    // The expected look, from the theme's colour roles.
    std::function<KitButton::Look(const KitColors&)> expected;
};

// A disabled look is the rest look with the theme's disable step applied to fill, border and
// foreground alike, clear parts included.
KitButton::Look disabled(const KitColors& c, KitButton::Look rest)
{
    return {c.disable(rest.fill), c.disable(rest.border), c.disable(rest.foreground)};
}

// Alpha is 0, so blending this over the window leaves the background colour, which is what the
// pixel check then expects for an outline or ghost button at rest.
const QColor clear = Qt::transparent;

// Filled variants derive their hover shade from their own fill, while outline and ghost go from
// clear to the muted role. The foreground stays the same except when disabled.
const LookCase lookCases[] = {
    {Variant::primary, State::rest,
     [](const KitColors& c) {
         return KitButton::Look{c.primary, clear, c.primaryForeground};
     }},
    {Variant::primary, State::hovered,
     [](const KitColors& c) {
         return KitButton::Look{c.hover(c.primary), clear, c.primaryForeground};
     }},
    {Variant::primary, State::pressed,
     [](const KitColors& c) {
         return KitButton::Look{c.press(c.primary), clear, c.primaryForeground};
     }},
    {Variant::primary, State::disabled,
     [](const KitColors& c) {
         return disabled(c, {c.primary, clear, c.primaryForeground});
     }},
    {Variant::destructive, State::rest,
     [](const KitColors& c) {
         return KitButton::Look{c.destructive, clear, c.destructiveForeground};
     }},
    {Variant::destructive, State::hovered,
     [](const KitColors& c) {
         return KitButton::Look{c.hover(c.destructive), clear, c.destructiveForeground};
     }},
    {Variant::destructive, State::disabled,
     [](const KitColors& c) {
         return disabled(c, {c.destructive, clear, c.destructiveForeground});
     }},
    {Variant::outline, State::rest,
     [](const KitColors& c) {
         return KitButton::Look{clear, c.border, c.foreground};
     }},
    {Variant::outline, State::hovered,
     [](const KitColors& c) {
         return KitButton::Look{c.muted, c.border, c.foreground};
     }},
    {Variant::outline, State::pressed,
     [](const KitColors& c) {
         // The press shade is taken from muted, the fill of the hovered state, because the rest
         // fill is clear.
         return KitButton::Look{c.press(c.muted), c.border, c.foreground};
     }},
    {Variant::outline, State::disabled,
     [](const KitColors& c) {
         return disabled(c, {clear, c.border, c.foreground});
     }},
    {Variant::ghost, State::rest,
     [](const KitColors& c) {
         return KitButton::Look{clear, clear, c.foreground};
     }},
    {Variant::ghost, State::hovered,
     [](const KitColors& c) {
         return KitButton::Look{c.muted, clear, c.foreground};
     }},
    {Variant::ghost, State::disabled,
     [](const KitColors& c) {
         return disabled(c, {clear, clear, c.foreground});
     }},
};

// Leaves the button in the state, with nothing undone afterwards: a press is not released, so the
// look can be read while the button is still down.
void putInState(KitHost& host, KitButton* button, State state)
{
    switch (state) {
    case State::rest:
        break;
    case State::hovered:
        KitHost::enter(button);
        break;
    case State::pressed:
        // The pointer has to be over the button before it goes down, as with a real mouse, so
        // enter comes before press.
        KitHost::enter(button);
        host.press(button);
        break;
    case State::disabled:
        button->setEnabled(false);
        break;
    }
}

TEST(KitButton, EachVariantAndStatePaintsWithTheKitRolesOfBothThemes)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        for (const LookCase& c : lookCases) {
            // A new host for each row keeps hover, press and disabled state from carrying over: 14
            // rows in two brightnesses make 28 windows.
            KitHost host(brightness);
            auto* button = host.place(new KitButton(c.variant, QStringLiteral("Send")));
            putInState(host, button, c.state);
            const KitColors& colors = host.theme().colors;
            const KitButton::Look want = c.expected(colors);
            SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " state " << int(c.state) << " dark "
                                            << (brightness == Brightness::dark));
            EXPECT_EQ(button->look(host.theme()), want);
            // The label takes the button's foreground.
            const auto label = static_cast<KitText*>(button->label())->resolvedStyle();
            EXPECT_EQ(label->color, want.foreground);
            // What is painted inside the border, beside the label, is the fill over the window.
            const QColor painted = host.probe(button, QPoint(4, button->height() / 2));
            // A clear or partly transparent fill has no pixel colour of its own, so the expected
            // value is the fill blended over the window's background. The default tolerance of 1
            // per channel takes up the rounding.
            EXPECT_TRUE(colorsNear(painted, alphaBlend(want.fill, colors.background)));
        }
    }
}

// Disabled controls take no clicks, Enter or Space; enabled ones act once per click or key.
TEST(KitPressable, ActivatesOncePerClickOrKeyAndNeverWhileDisabled)
{
    // Factories rather than finished controls, because each round needs a new control for its own
    // host. All are handled as KitPressable, so the same steps hold for each kind.
    const std::function<KitPressable*()> makers[] = {
        [] { return new KitButton(Variant::primary, QStringLiteral("Go")); },
        [] { return new KitIconButton(Variant::ghost, 0xE1B2, 16, QStringLiteral("Close")); },
        [] {
            auto* item = new KitItem;
            item->setTitle(KitItem::titleText(QStringLiteral("Tile")));
            return new KitTile(item);
        },
    };
    for (const auto& make : makers) {
        KitHost host;
        // The fixed size gives the three kinds the same geometry, whatever their size hints are.
        KitPressable* control = host.place(make(), QPoint(20, 20), QSize(160, 48));
        int presses = 0;
        control->setOnPressed([&] { ++presses; });
        host.click(control);
        EXPECT_EQ(presses, 1);
        control->setFocus();
        KitHost::key(control, Qt::Key_Return);
        KitHost::key(control, Qt::Key_Enter);
        KitHost::key(control, Qt::Key_Space);
        // The count runs on: 1 from the click, then one each for Return, the keypad's Enter and
        // Space. Each key() call sends a press and a release, so acting on both would give 7.
        EXPECT_EQ(presses, 4);
        // A press that leaves the control before it is released does nothing.
        host.press(control);
        // With the control at (20, 20), this offset is window point (15, 15): off the control but
        // still inside the window.
        host.release(control, QPoint(-5, -5));
        EXPECT_EQ(presses, 4);

        // Disabling a focused widget takes its focus away, but key() sends straight to the
        // control, so the unchanged count does not depend on where the focus went.
        control->setEnabled(false);
        host.click(control);
        KitHost::key(control, Qt::Key_Return);
        KitHost::key(control, Qt::Key_Space);
        EXPECT_EQ(presses, 4);
    }
}

TEST(KitButton, HugsItsContentAndElidesTheLabelWhenSqueezed)
{
    KitHost host;
    // No size is given, so the button takes its own size hint, which is what the next checks
    // measure.
    auto* button = host.place(new KitButton(Variant::outline, QStringLiteral("Continue with email")));
    auto* label = static_cast<KitText*>(button->label());
    const KitButtonStyle& style = host.theme().buttonStyle;
    EXPECT_EQ(button->height(), style.height);
    EXPECT_EQ(label->width(), label->sizeHint().width());
    // Nothing but the label and the padding on both sides makes up the width. The margin of 1
    // allows for rounding.
    EXPECT_NEAR(button->width(), label->sizeHint().width() + 2 * style.horizontalPadding, 1);

    button->resize(80, button->height());
    // The label gets exactly what the padding leaves: if the padding were 16, that would be 80 -
    // 32 = 48.
    EXPECT_EQ(label->width(), 80 - 2 * style.horizontalPadding);
    // A leading icon keeps its size; the label gives way.
    button->setLeading(new KitText(QStringLiteral("+")));
    // The leading text joined the button after the label, so it is the last KitText found. The
    // label's width is read without running the event loop, so setLeading has to lay the button
    // out at once.
    const int lead = button->findChildren<KitText*>().last()->sizeHint().width();
    EXPECT_EQ(label->width(), 80 - 2 * style.horizontalPadding - lead - style.gap);
}

TEST(KitButton, IsAnnouncedAsAButtonNamedByItsLabel)
{
    KitHost host;
    auto* button = host.place(new KitButton(Variant::primary, QStringLiteral("Sign in")));
    auto* icon = host.place(new KitIconButton(Variant::ghost, 0xE1B2, 16, QStringLiteral("Close")), QPoint(200, 20));
    int presses = 0;
    button->setOnPressed([&] { ++presses; });

    // QAccessible owns the interface, so the test doesn't delete it. The same pointer is asked
    // again after the button is disabled, so its answers must follow the live widget.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Sign in"));
    EXPECT_TRUE(a->state().focusable);
    // An assistive tool's press has to run the same callback as a click.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
    button->setEnabled(false);
    EXPECT_TRUE(a->state().disabled);
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A client can still call an action that is no longer listed, so the call itself must do
    // nothing as well.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);

    // The icon button shows only a glyph, so its name has to come from the string given to the
    // constructor.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name), QStringLiteral("Close"));
}

TEST(KitSwitch, AsksForTheOtherValueByClickAndSpaceButNeverWhileDisabled)
{
    KitHost host;
    // Logs every value the switch asks for, in order, so a wrong value shows up as well as an
    // extra call.
    QList<bool> asked;
    auto* toggle = host.place(new KitSwitch(false, [&](bool value) { asked.append(value); }));
    toggle->setAccessibleName(QStringLiteral("Notifications"));
    host.click(toggle);
    EXPECT_EQ(asked, QList<bool>({true}));
    EXPECT_FALSE(toggle->value()); // controlled: the owner decides
    toggle->setValue(true);
    // The host's time moves only on request, so this steps past the whole slide, with 32 ms to
    // spare, and the thumb must then rest exactly at its end.
    host.time().advance(std::chrono::milliseconds(KitSwitch::slideMs + 32));
    EXPECT_EQ(toggle->thumbPosition(), 1.0);
    toggle->setFocus();
    KitHost::key(toggle, Qt::Key_Space);
    // The value is now true, so Space asks for false. The owner's own setValue(true) added no
    // entry.
    EXPECT_EQ(asked, QList<bool>({true, false}));

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(toggle);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Notifications"));
    EXPECT_TRUE(a->state().checkable);
    // Still checked: Space asked for false, but nobody called setValue, and the announced state
    // follows the value rather than the request.
    EXPECT_TRUE(a->state().checked);

    toggle->setEnabled(false);
    host.click(toggle);
    KitHost::key(toggle, Qt::Key_Space);
    EXPECT_EQ(asked.size(), 2);
}

// Text from people is never read as markup: the label is as wide as the literal tags.
TEST(KitText, ShowsMarkupLiterally)
{
    KitHost host;
    const QString markup = QStringLiteral("<b>x</b>");
    auto* button = host.place(new KitButton(Variant::primary, markup));
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(markup));
    auto* tile = host.place(new KitTile(item), QPoint(20, 100), QSize(300, 48));
    for (auto* text : {static_cast<KitText*>(button->label()), static_cast<KitText*>(tile->item()->title())}) {
        const QFontMetricsF metrics(text->resolvedStyle()->font());
        EXPECT_EQ(text->text(), markup);
        EXPECT_NEAR(text->sizeHint().width(), metrics.horizontalAdvance(markup), 1);
        // Guards the check above: if the tags were as narrow as a lone "x", the width could not
        // tell literal text from markup.
        EXPECT_GT(metrics.horizontalAdvance(markup), 3 * metrics.horizontalAdvance(QStringLiteral("x")));
    }
}

// Painting reuses the lines: only a new text, width or style shape breaks and elides the text again, and
// the size hint kept with them follows.
TEST(KitText, RepaintsWithoutLayingOutAgain)
{
    KitHost host;
    auto* single = host.place(new KitText(QStringLiteral("A line long enough to be elided somewhere")), QPoint(20, 20),
                              QSize(120, 20));
    auto* wrapped = new KitText(QStringLiteral("Several words that wrap over a few lines and then some more"));
    // With a limit of two lines, the wrapped text is cut as well, so both ways of laying out go
    // through the same steps.
    wrapped->setWrapping(true, 2);
    host.place(wrapped, QPoint(20, 60), QSize(120, 40));
    for (KitText* text : {single, wrapped}) {
        SCOPED_TRACE(text == single ? "single line" : "wrapped");
        text->grab();
        const int first = text->layoutCount();
        // Placing and sizing may already have laid the text out more than once, so the count is
        // taken as a baseline and only its growth is checked.
        EXPECT_GE(first, 1);
        text->grab();
        text->setColor(Qt::red);
        text->grab();
        EXPECT_EQ(text->layoutCount(), first) << "a repaint or a new colour laid the text out again";

        const QSize hint = text->sizeHint();
        text->setText(text->text() + QStringLiteral(" more"));
        text->grab();
        EXPECT_EQ(text->layoutCount(), first + 1);
        EXPECT_GT(text->sizeHint().width(), hint.width());
        // The width goes from 120 to 160, which calls for one new layout; the second grab must
        // reuse it.
        text->resize(160, text->height());
        text->grab();
        text->grab();
        EXPECT_EQ(text->layoutCount(), first + 2);
        const QSize before = text->sizeHint();
        // A larger font changes the shape of the text, unlike the colour set earlier, so this must
        // add one layout.
        text->setStyle([](const KitTheme& theme) { return theme.typography.sans.lg; });
        text->grab();
        EXPECT_EQ(text->layoutCount(), first + 3);
        EXPECT_GT(text->sizeHint().height(), before.height());
    }
}

// Where a text's ink lies, one band per line height: the right edge of each band's ink, -1 where it has none.
QList<int> inkEdges(KitText* text, int lines)
{
    // The image starts fully transparent and the render flags leave out the window background, so
    // any pixel with alpha is ink.
    QImage image(text->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    text->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const qreal line = text->lineMetrics().height;
    QList<int> edges;
    for (int band = 0; band < lines; ++band) {
        int edge = -1;
        // Band limits are cut to whole pixels: with a line height of 19.5, band 0 covers rows 0 to
        // 18 and band 1 rows 19 to 38. The image height caps the last band.
        for (int y = int(band * line); y < std::min(image.height(), int((band + 1) * line)); ++y) {
            // Scans from the right and stops at the first ink, since setting edge to x ends the
            // loop. Later rows look only to the right of the furthest ink so far.
            for (int x = image.width() - 1; x > edge; --x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    edge = x;
            }
        }
        edges.append(edge);
    }
    return edges;
}

// People's text keeps its line breaks: a wrapped text starts a new line at each, a capped one ends its
// last line with an ellipsis when lines follow, and a one-line text shows its first line, so cut.
TEST(KitText, KeepsEveryLineBreakOfItsText)
{
    struct Case {
        const char* name;
        QString text;
        bool wrap;
        int maxLines;
        // What each line shows.
        QStringList shown;
    };
    const QString ellipsis(QChar(0x2026));
    // A limit of 0 leaves a wrapped text uncapped. A carriage return with its newline counts as
    // one break, so two such pairs give a single blank line.
    const Case cases[] = {
        {"wrapped", "Great track!\nListen at 1:30", true, 0, {"Great track!", "Listen at 1:30"}},
        {"carriage return and blank line",
         "Great track!\r\n\r\nListen at 1:30",
         true,
         0,
         {"Great track!", "", "Listen at 1:30"}},
        {"capped", "One\nTwo\nThree", true, 2, {"One", "Two" + ellipsis}},
        {"one line", "Great track!\nListen at 1:30", false, 0, {"Great track!" + ellipsis}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitHost host(Brightness::light, QSize(600, 300));
        auto* text = new KitText(c.text);
        text->setWrapping(c.wrap, c.maxLines);
        host.place(text, QPoint(20, 20), QSize(500, 10));
        const QFontMetricsF metrics(text->resolvedStyle()->font());
        const qreal line = text->lineMetrics().height;
        // The height can be set only after placing, once the text has the host's theme to resolve
        // its style from. The 500 pixels hold each sample line whole, so lines break only where
        // the text does.
        text->resize(500, c.wrap ? text->heightForWidth(500) : int(std::ceil(line)));
        // The total height is rounded up once, not per line: three lines of 19.5 give 58.5 and so
        // 59, not 60. The one-line hint includes the ellipsis.
        if (c.wrap)
            EXPECT_EQ(text->heightForWidth(500), int(std::ceil(c.shown.size() * line)));
        else
            EXPECT_NEAR(text->sizeHint().width(), metrics.horizontalAdvance(c.shown[0]), 1);
        const QList<int> edges = inkEdges(text, int(c.shown.size()));
        for (qsizetype i = 0; i < c.shown.size(); ++i) {
            const qreal advance = metrics.horizontalAdvance(c.shown[i]);
            if (c.shown[i].isEmpty()) {
                EXPECT_EQ(edges[i], -1) << "line " << i;
                continue;
            }
            // Ink ends within a few pixels of the line's advance: not short of it, not running on.
            EXPECT_GT(edges[i], advance - 6) << "line " << i;
            EXPECT_LT(edges[i], advance + 3) << "line " << i;
        }
    }
}

} // namespace
} // namespace qb
