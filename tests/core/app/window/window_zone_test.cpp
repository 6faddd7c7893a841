/*
 * Checks how loosely typed window data is decoded into zones and edges, and how those values
 * compare and print. An edge stands or falls with its width: without a usable one there is no
 * edge, while a bad value under another key only falls back to that key's default. A zone always
 * decodes, dropping just the parts it cannot read. The remaining tests cover the gap between
 * buttons, the text forms and the names in the window menu.
 */
#include "core/app/window/window_button_texts.h"
#include "core/app/window/window_zone.h"
#include "window_printers.h"

#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds an edge with nothing but a width, leaving the other keys to their defaults.
QVariantMap edgeOf(const QVariant& width)
{
    return QVariantMap{{"width", width}};
}

TEST(WindowZoneEdge, WidthMustBeAFiniteNumberAboveZero)
{
    struct Case {
        const char* name;
        QVariant value;
        // Empty means that decoding must give no edge at all.
        std::optional<double> width;
    };
    // The type counts as well as the value: the text "120" and true are refused although QVariant
    // could convert them to numbers. Integers are accepted and widened to double, and a
    // QVariantHash serves as well as a QVariantMap.
    const Case cases[] = {
        {"double", edgeOf(120.0), 120.0},
        {"integer", edgeOf(138), 138.0},
        {"long", edgeOf(qlonglong(84)), 84.0},
        {"tiny", edgeOf(0.5), 0.5},
        {"zero", edgeOf(0.0), std::nullopt},
        {"negative", edgeOf(-10.0), std::nullopt},
        {"text", edgeOf(QStringLiteral("120")), std::nullopt},
        {"bool", edgeOf(true), std::nullopt},
        {"NaN", edgeOf(nan), std::nullopt},
        {"infinity", edgeOf(inf), std::nullopt},
        {"minus infinity", edgeOf(-inf), std::nullopt},
        {"missing", QVariantMap{}, std::nullopt},
        {"not a map", QVariant(QVariantList{120.0}), std::nullopt},
        {"null", QVariant(), std::nullopt},
        {"hash", QVariant(QVariantHash{{"width", 120.0}}), 120.0},
    };
    for (const Case& c : cases) {
        const std::optional<WindowZoneEdge> edge = WindowZoneEdge::decode(c.value);
        // Presence is compared first, so a wrongly accepted or refused value fails here; the width
        // is read only where both sides have one.
        EXPECT_EQ(edge.has_value(), c.width.has_value()) << c.name;
        if (edge && c.width) {
            EXPECT_EQ(edge->width, *c.width) << c.name;
        }
    }
}

TEST(WindowZoneEdge, OtherKeysFallBackToTheirDefaults)
{
    EXPECT_EQ(WindowZoneEdge::decode(edgeOf(120.0)),
              (WindowZoneEdge{
                  .width = 120, .field = 0, .buttons = {}, .grammar = WindowButtonGrammar::caption, .buttonSize = 0}));

    // Button names are matched exactly, case included. "exit", the number 3 and "Close" are
    // dropped one by one, while "close" and "maximize" stay in the order given.
    const QVariantMap full{{"width", 84},
                           {"field", 12},
                           {"buttonSize", 14.0},
                           {"buttons", QVariantList{"close", "exit", 3, "maximize", "Close"}},
                           {"grammar", "circle"}};
    EXPECT_EQ(WindowZoneEdge::decode(full), (WindowZoneEdge{.width = 84,
                                                            .field = 12,
                                                            .buttons = {WindowButton::close, WindowButton::maximize},
                                                            .grammar = WindowButtonGrammar::circle,
                                                            .buttonSize = 14}));

    struct Case {
        const char* name;
        QVariantMap extra;
        WindowZoneEdge expected;
    };
    // The width of 50 must survive each of these bad neighbours. A field or button size has to be
    // a finite number, so the text "12" reads as 0, but unlike the width a field may be negative.
    const Case cases[] = {
        {"buttons as texts",
         {{"buttons", QStringList{"minimize", "close"}}},
         {.width = 50, .buttons = {WindowButton::minimize, WindowButton::close}}},
        {"buttons not a list", {{"buttons", "close"}}, {.width = 50}},
        {"grammar unknown", {{"grammar", "square"}}, {.width = 50}},
        {"grammar not a text", {{"grammar", 1}}, {.width = 50}},
        {"field as text", {{"field", "12"}}, {.width = 50}},
        {"field NaN", {{"field", nan}}, {.width = 50}},
        {"field infinite", {{"field", inf}}, {.width = 50}},
        {"size infinite", {{"buttonSize", -inf}}, {.width = 50}},
        {"size NaN", {{"buttonSize", nan}}, {.width = 50}},
        {"negative field kept", {{"field", -4}}, {.width = 50, .field = -4}},
    };
    for (const Case& c : cases) {
        QVariantMap map = c.extra;
        // The width goes in here because without it decode would give no edge and the fallbacks
        // could not be seen.
        map.insert("width", 50.0);
        EXPECT_EQ(WindowZoneEdge::decode(map), c.expected) << c.name;
    }
}

TEST(WindowZoneEdge, GapSpreadsWhatTheButtonsLeaveOver)
{
    const QList<WindowButton> three{WindowButton::close, WindowButton::minimize, WindowButton::maximize};
    // The field and the buttons are taken from the width and the rest is shared by the spaces
    // between the buttons: (84 - 12 - 3 * 14) / 2 = 15.
    EXPECT_EQ((WindowZoneEdge{.width = 84, .field = 12, .buttons = three, .buttonSize = 14}).gap(), 15.0);
    // Without a button size there is nothing to work out, so the gap is 0 and not (84 - 12) / 2 =
    // 36.
    EXPECT_EQ((WindowZoneEdge{.width = 84, .field = 12, .buttons = three, .buttonSize = 0}).gap(), 0.0);
    // A single button has no space beside it to share, and a division by the number of spaces
    // would be one by zero.
    EXPECT_EQ((WindowZoneEdge{.width = 84, .buttons = {WindowButton::close}, .buttonSize = 14}).gap(), 0.0);
}

TEST(WindowZone, DecodesTolerantly)
{
    const WindowZone initial;
    // Anything that is not a map gives the initial zone; decode returns a plain zone, so callers
    // have no failure to handle.
    for (const QVariant& notAMap :
         {QVariant(), QVariant(3), QVariant(QStringLiteral("zone")), QVariant(QVariantList{})})
        EXPECT_EQ(WindowZone::decode(notAMap), initial);

    // The trailing edge has a width of 0 and is dropped, while the keys beside it are still read.
    const QVariantMap map{{"leading", QVariantMap{{"width", 84.0}}},
                          {"trailing", QVariantMap{{"width", 0.0}}},
                          {"maximized", true},
                          {"hovered", "minimize"},
                          {"liveTitlebar", true}};
    EXPECT_EQ(WindowZone::decode(map), (WindowZone{.leading = WindowZoneEdge{.width = 84},
                                                   .trailing = std::nullopt,
                                                   .maximized = true,
                                                   .hovered = WindowButton::minimize,
                                                   .liveTitlebar = true}));

    struct Case {
        const char* name;
        QVariantMap map;
    };
    // Each of these reads as the initial zone.
    const Case loose[] = {
        {"maximized as text", {{"maximized", "true"}}},
        {"maximized as number", {{"maximized", 1}}},
        {"liveTitlebar as text", {{"liveTitlebar", "true"}}},
        {"hovered capitalised", {{"hovered", "Close"}}},
        {"hovered unknown", {{"hovered", "exit"}}},
        {"hovered as number", {{"hovered", 0}}},
        {"edges not maps", {{"leading", "left"}, {"trailing", 138.0}}},
    };
    // Flags must be real bools and the hovered button an exact name: neither "true" nor 1 counts
    // as true, and 0 is not taken as the index of a button.
    for (const Case& c : loose)
        EXPECT_EQ(WindowZone::decode(c.map), initial) << c.name;
}

TEST(WindowZone, TextForms)
{
    EXPECT_EQ(toString(WindowButton::maximize), QStringLiteral("WindowButton.maximize"));
    EXPECT_EQ(toString(WindowButtonGrammar::circle), QStringLiteral("WindowButtonGrammar.circle"));
    // The button size of 9 does not appear in the expected text, although it does count when edges
    // are compared.
    const WindowZoneEdge edge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::close}, .buttonSize = 9};
    EXPECT_EQ(edge.toString(),
              QStringLiteral("WindowZoneEdge(width: 138.0, field: 0.0, buttons: [WindowButton.minimize, "
                             "WindowButton.close], grammar: WindowButtonGrammar.caption)"));
    EXPECT_EQ(WindowZone().toString(),
              QStringLiteral(
                  "WindowZone(leading: null, trailing: null, maximized: false, hovered: null, liveTitlebar: false)"));
    // An edge is nested in its own text form, an absent one prints as null, and numbers show a
    // decimal even when whole.
    EXPECT_EQ((WindowZone{.trailing = WindowZoneEdge{.width = 46.5}, .maximized = true, .hovered = WindowButton::close})
                  .toString(),
              QStringLiteral("WindowZone(leading: null, trailing: WindowZoneEdge(width: 46.5, field: 0.0, buttons: [], "
                             "grammar: WindowButtonGrammar.caption), maximized: true, hovered: WindowButton.close, "
                             "liveTitlebar: false)"));
}

TEST(WindowButtonTexts, TheSystemMenuNamesItsItemsAsTheButtonsAre)
{
    // The English texts are the defaults of WindowMenuTexts, so changing a default changes the
    // English menu too.
    EXPECT_EQ(WindowButtonTexts::menu(Language::en), WindowMenuTexts{});
    const WindowMenuTexts ru = WindowButtonTexts::menu(Language::ru);
    // Listing the texts in a fixed order shows both a wrong translation and two texts that have
    // changed places.
    EXPECT_EQ(QStringList({ru.restore, ru.minimize, ru.maximize, ru.close}),
              QStringList({"Вернуть размер", "Свернуть", "Развернуть", "Закрыть"}));
}

TEST(WindowZone, EqualityComparesEveryField)
{
    const WindowZoneEdge edge{.width = 84, .buttons = {WindowButton::close}, .buttonSize = 14};
    WindowZoneEdge sized = edge;
    // Only the button size differs, which the text form would not show.
    sized.buttonSize = 12;
    EXPECT_NE(edge, sized);
    WindowZoneEdge reordered = edge;
    // The first button stays the same and a second one is added, so the lists must be compared in
    // full.
    reordered.buttons = {WindowButton::close, WindowButton::minimize};
    EXPECT_NE(edge, reordered);
    // The same edge on the other side makes a different zone.
    EXPECT_NE((WindowZone{.leading = edge}), (WindowZone{.trailing = edge}));
    EXPECT_NE((WindowZone{.hovered = WindowButton::close}), WindowZone{});
}

} // namespace
} // namespace qb
