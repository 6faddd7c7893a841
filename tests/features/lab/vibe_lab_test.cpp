// The vibe lab driven through its controls: the picker marks the letter, the icon grid follows the width
// and the text scale, and the tile opens the real composer.
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/vibe/vibe_icon.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_tile.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/lab/screens/vibe_icon_grid.h"
#include "features/lab/screens/vibe_lab.h"
#include "lab_host.h"
#include "support/qt_printers.h"
#include "toolkit/view_padding_scope.h"

#include <QLabel>

namespace qb {
namespace {

using namespace std::chrono_literals;

class VibeLabTest : public LabHost {
protected:
    void TearDown() override
    {
        completeSheetFlow(lab);
        host.time().advance(1000ms);
        drainStore();
        LabHost::TearDown();
    }
    void pick(Vibe vibe)
    {
        input.click(lab->picker()->selector()->slotBox(int(vibe)));
        settle();
    }
    // The rows the grid's cells stand in, by their tops.
    QList<int> rowTops() const
    {
        QList<int> tops;
        for (const QWidget* cell : lab->grid()->cells())
            if (!tops.contains(cell->y()))
                tops.append(cell->y());
        return tops;
    }
    std::optional<ComposerIntent> composerShown() const
    {
        for (QWidget* entry : host.overlays().entries())
            if (auto* composer = entry->findChild<ComposerSheetBody*>())
                return ComposerScope::controllerOf(composer).intent();
        return std::nullopt;
    }

    VibeLab* lab = nullptr;
};

TEST_F(VibeLabTest, TheChosenVibeMarksTheLetterUnderItsArtistUntilItIsCleared)
{
    lab = openLab(new VibeLab);
    EXPECT_EQ(lab->chosen(), std::nullopt);
    EXPECT_EQ(lab->picker()->selected(), std::nullopt);
    VibeMark* mark = keyed<VibeMark>("vibe-lab-letter-mark");
    ASSERT_EQ(mark, lab->letterMark());
    EXPECT_FALSE(shown(mark));

    pick(Vibe::tenderness);
    EXPECT_EQ(lab->chosen(), Vibe::tenderness);
    EXPECT_EQ(lab->picker()->selected(), Vibe::tenderness);
    ASSERT_TRUE(shown(mark));
    EXPECT_EQ(mark->icon()->vibe(), Vibe::tenderness);
    // Under the letter's artist, in the same column.
    const Track& letter = MockCatalog::trackAt(16);
    const KitText* artist = nullptr;
    for (const KitText* text : lab->findChildren<KitText*>())
        if (text->text() == letter.artistName && text->parentWidget() == mark->parentWidget())
            artist = text;
    ASSERT_NE(artist, nullptr);
    EXPECT_GE(mark->y(), artist->geometry().bottom());
    EXPECT_EQ(mark->x(), artist->x());

    pick(Vibe::power);
    EXPECT_EQ(lab->chosen(), Vibe::power);
    pick(Vibe::power);
    EXPECT_EQ(lab->chosen(), std::nullopt);
    EXPECT_FALSE(shown(mark));
}

TEST_F(VibeLabTest, TheIconGridHasThreeColumnsUntilLargeTextLeavesTooLittleRoom)
{
    lab = openLab(new VibeLab);
    VibeIconGrid* grid = keyed<VibeIconGrid>("vibe-lab-grid");
    ASSERT_EQ(grid, lab->grid());
    ASSERT_EQ(grid->width(), 400);
    struct Case {
        double scale;
        int columns;
    };
    for (const Case c : {Case{1.0, 3}, Case{1.3, 2}, Case{1.25, 3}, Case{1.0, 3}}) {
        SCOPED_TRACE(c.scale);
        ViewPaddingScope::Media media = host.padding().media();
        media.textScaler = TextScaler{c.scale};
        host.padding().setMedia(media);
        settle();
        EXPECT_EQ(grid->columns(), c.columns);
        EXPECT_EQ(rowTops().size(), 6 / c.columns);
        // The cells share the width with 8 px between them.
        const QWidget* first = grid->cells().first();
        EXPECT_EQ(first->width(), (400 - (c.columns - 1) * VibeIconGrid::gap) / c.columns);
        EXPECT_EQ(grid->cells().at(1)->x() - first->geometry().right() - 1, VibeIconGrid::gap);
    }
}

TEST_F(VibeLabTest, TheTileForwardsTheLetterTrackIntoTheRealComposer)
{
    lab = openLab(new VibeLab);
    EXPECT_EQ(composerShown(), std::nullopt);
    input.click(lab->composerTile());
    settle();
    const ComposerIntent expected{.media = Media(MockCatalog::trackAt(16)),
                                  .mediaLocked = true,
                                  .recipientsLocked = false,
                                  .selfSelected = false,
                                  .newPersonSelected = false,
                                  .originShareId = QStringLiteral("sent-001")};
    EXPECT_EQ(composerShown(), expected);
}

} // namespace
} // namespace qb
