#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "kit_host.h"
#include "support/ui/window_input.h"
#include "toolkit/color_math.h"

#include <QAccessible>
#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

KitTile* tile(const QString& title, const QString& subtitle = {})
{
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(title));
    if (!subtitle.isEmpty())
        item->setSubtitle(KitItem::subtitleText(subtitle));
    return new KitTile(item);
}

// A point in the tile's padding, clear of its texts.
const QPoint padding(4, 24);

TEST(KitTile, FillsFromTheBridgeAttentionColours)
{
    struct Case {
        Brightness brightness;
        QRgb hovered;
    };
    for (const Case& c : {Case{Brightness::light, 0xFFE8E8E8}, Case{Brightness::dark, 0xFF1A1A1A}}) {
        KitHost host(c.brightness);
        auto* t = host.place(tile(QStringLiteral("Spotify")), QPoint(20, 20), QSize(300, 48));
        const QColor idle = host.probe(t, padding);
        EXPECT_EQ(idle.rgb(), host.theme().tileStyle.decoration.fill.rgb());
        KitHost::enter(t);
        EXPECT_EQ(host.probe(t, padding).rgba(), c.hovered);
        KitHost::leave(t);
        host.press(t);
        EXPECT_EQ(host.probe(t, padding).rgba(), c.hovered);
        host.release(t);

        KitHost::leave(t);
        t->setSelected(true);
        const KitColors& k = host.theme().colors;
        // Primary at 16 % over surface container (the kit's card colour).
        const QColor selected = alphaBlend(withAlpha(k.primary, 0.16), k.card);
        EXPECT_TRUE(colorsNear(host.probe(t, padding), selected));
    }
}

TEST(KitTile, ADisabledTileFadesItsIconsWithItsTexts)
{
    KitHost host;
    const KitColors& k = host.theme().colors;
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        KitTile* t = tile(QStringLiteral("Storage"));
        auto* icon = new KitIcon(0xE0F9, 32); // a circled "i": strokes wide enough for whole pixels
        t->item()->setPrefix(icon);
        t->setEnabled(enabled);
        host.place(t, QPoint(20, 20), QSize(300, 56));
        // The strongest ink in the glyph's square, over the tile's own fill.
        const QImage glyph = host.grab(QRect(icon->mapTo(&host, QPoint(0, 0)), icon->size())).toImage();
        QColor ink = Qt::white;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                if (glyph.pixelColor(x, y).lightness() < ink.lightness())
                    ink = glyph.pixelColor(x, y);
            }
        }
        const QColor fill = host.theme().tileStyle.decoration.fill;
        const QColor expected = enabled ? k.foreground : alphaBlend(k.disable(k.foreground), fill);
        EXPECT_TRUE(colorsNear(ink, expected, 3));
        delete t;
    }
}

TEST(KitTile, ReportsInteractionOncePerChange)
{
    KitHost host;
    auto* t = host.place(tile(QStringLiteral("Appearance")), QPoint(20, 20), QSize(300, 48));
    QList<bool> reports;
    t->setOnInteraction([&](bool on) { reports.append(on); });
    KitHost::enter(t);
    host.press(t);   // still interacting: no report
    host.release(t); // hovered still
    KitHost::leave(t);
    KitHost::leave(t);
    EXPECT_EQ(reports, QList<bool>({true, false}));
}

TEST(KitTileGroup, IsAsTallAsItsTilesAndMovesFocusWithTheArrows)
{
    KitHost host(Brightness::light, QSize(480, 600));
    auto* group = new KitTileGroup;
    KitTile* first = tile(QStringLiteral("One"));
    KitTile* second = tile(QStringLiteral("Two"), QStringLiteral("A subtitle long enough to wrap onto a second line "
                                                                 "in a narrow group, and then some more words"));
    KitTile* third = tile(QStringLiteral("Three"));
    for (KitTile* t : {first, second, third})
        group->addTile(t);
    host.place(group, QPoint(20, 20), QSize(260, 10));
    group->resize(260, group->heightForWidth(260));
    QApplication::sendPostedEvents();
    // Wrapped lines make the middle tile taller; nothing scrolls inside the group.
    EXPECT_GT(second->height(), first->height());
    EXPECT_GE(group->height(), first->height() + second->height() + third->height());

    second->setEnabled(false);
    first->setFocus(Qt::TabFocusReason);
    KitHost::key(first, Qt::Key_Down);
    EXPECT_TRUE(third->hasFocus()); // the disabled tile is skipped
    KitHost::key(third, Qt::Key_Down);
    EXPECT_TRUE(third->hasFocus());
    KitHost::key(third, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->showsFocusRing());
}

// A tile square between its neighbours in a group shows the rounded ring of a tile of its own: the ring
// runs along the middle of its top edge and leaves its very corner.
TEST(KitTileGroup, AGroupedTilesRingKeepsTheRoundedShape)
{
    KitHost host(Brightness::light, QSize(480, 400));
    auto* group = new KitTileGroup;
    KitTile* tiles[] = {tile(QStringLiteral("Spotify")), tile(QStringLiteral("Deezer")), tile(QStringLiteral("Tidal"))};
    for (KitTile* t : tiles)
        group->addTile(t);
    host.place(group, QPoint(20, 20), QSize(260, 10));
    group->resize(260, group->heightForWidth(260));
    QApplication::sendPostedEvents();
    const QRgb ring = host.theme().focusOutlineStyle.color.rgb();
    for (KitTile* t : tiles) {
        SCOPED_TRACE(t->accessibleText().toStdString());
        focusAfterAKey(t);
        ASSERT_TRUE(t->showsFocusRing());
        EXPECT_EQ(host.probe(t, QPoint(t->width() / 2, 0)).rgb(), ring);
        EXPECT_NE(host.probe(t, QPoint(0, 0)).rgb(), ring) << "a square corner";
        EXPECT_NE(host.probe(t, QPoint(t->width() - 1, t->height() - 1)).rgb(), ring) << "a square corner";
    }
}

// In a box layout a tile whose content wraps gets the height its width asks for, not its one-line hint.
TEST(KitTile, WrappedContentInABoxIsNotCutToItsHint)
{
    KitHost host(Brightness::light, QSize(480, 600));
    auto* text = new KitText(QStringLiteral("A body long enough to wrap onto a second and a third line in a narrow "
                                            "column, and then some more words"));
    text->setWrapping(true);
    KitTile* raw = KitTile::raw(text);
    auto* column = new QWidget;
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(raw);
    host.place(column, QPoint(20, 20), QSize(200, 10));
    column->resize(200, column->heightForWidth(200));
    QApplication::sendPostedEvents();
    ASSERT_GT(raw->heightForWidth(200), raw->sizeHint().height());
    EXPECT_EQ(raw->height(), raw->heightForWidth(200));
}

TEST(KitTile, IsAnnouncedByItsTitleWithItsSelection)
{
    KitHost host;
    auto* t = host.place(tile(QStringLiteral("Dark")), QPoint(20, 20), QSize(300, 48));
    t->setSelected(true);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Dark"));
    EXPECT_TRUE(a->state().selected);
}

} // namespace
} // namespace qb
