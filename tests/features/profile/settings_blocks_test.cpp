// The building blocks of the settings pages: a title with its value, choices, questions and the
// destructive row that asks first.
#include "core/utils/haptics/haptics.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_question.h"
#include "features/profile/screens/titled_value.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/view_padding_scope.h"

#include <QAccessible>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Puts a block into a host window with a clock the test moves by hand, clicks it through window
// input and records the haptics it asks for. The column around a shown block has no layout, so the
// fixture sizes the block itself.
class SettingsBlocks : public ::testing::Test {
protected:
    // Places one view at the given width and remembers it for fit. Only the view shown last is
    // remembered.
    template <class W> W* show(W* view, int width = 400)
    {
        auto* column = new QWidget;
        view->setParent(column);
        host.place(column);
        // A view whose height follows from its width gets that height; one without such a rule
        // gets 48.
        view->setGeometry(0, 0, width, view->hasHeightForWidth() ? view->heightForWidth(width) : 48);
        host.time().advance(300ms);
        _shown = view;
        _width = width;
        return view;
    }

    // As a column would after the view's height changed.
    void fit()
    {
        // Does nothing when no view was shown or the view has been deleted. Tests that build their
        // own column and still use click rely on this.
        if (_shown && _shown->hasHeightForWidth())
            _shown->setGeometry(0, 0, _width, _shown->heightForWidth(_width));
    }

    // A click can turn a row into a taller question. Without the refit the tile would keep the
    // row's height, and the question's buttons could lie outside it for the next click.
    void click(QWidget* target)
    {
        input.click(target);
        host.time().advance(300ms);
        fit();
    }

    TestHost host;
    // Works on the host, which therefore has to be declared before it.
    WindowInput input{&host};
    RecordingHaptics haptics;
    // Declared after the recorder it hands out, so it is destroyed first and never refers to a
    // recorder that is gone.
    ServiceOverride<Haptics> hapticsOverride{haptics};

private:
    // Becomes null by itself when the host deletes the view.
    QPointer<QWidget> _shown;
    int _width = 0;
};

// One row of the table below: at this width and text scale, whether the value goes under the
// title.
struct Fit {
    int width;
    double textScale;
    bool stacked;
};

TEST_F(SettingsBlocks, ATitledValueStacksWhenBothDoNotFitAtTheTextScale)
{
    // The width 220 appears twice on purpose. Both parts fit side by side at scale 1 and no longer
    // do at scale 2, so the decision has to take the text scale into account and not the width
    // alone.
    const Fit table[] = {{400, 1.0, false}, {120, 1.0, true}, {220, 1.0, false}, {220, 2.0, true}};
    auto* titled = show(new TitledValue(QStringLiteral("Music app"), QStringLiteral("Spotify")));
    for (const Fit& row : table) {
        SCOPED_TRACE(row.width);
        ViewPaddingScope::Media media = host.padding().media();
        media.textScaler.factor = row.textScale;
        host.padding().setMedia(media);
        // Set after the scale, since the height for a width depends on whether the two parts
        // stack.
        titled->setGeometry(0, 0, row.width, titled->heightForWidth(row.width));
        host.time().advance(50ms);
        EXPECT_EQ(titled->stackedAt(row.width), row.stacked);
        const QRect title = titled->title()->geometry();
        const QRect value = titled->value()->geometry();
        if (row.stacked) {
            // Stacked, the value starts below the title by the gap and at the left edge.
            EXPECT_GE(value.top(), title.bottom() + TitledValue::stackGap);
            EXPECT_EQ(value.left(), 0);
            EXPECT_GT(titled->height(), title.height() + value.height());
        } else {
            // QRect counts its right edge as the last pixel inside, so a value flush with the end
            // of a 400 wide row has its right at 399.
            EXPECT_EQ(value.right(), row.width - 1);
            EXPECT_LE(title.right() + TitledValue::gap, value.left());
        }
    }
}

TEST_F(SettingsBlocks, AChoiceTileIgnoresAPressOnTheChosenChoice)
{
    int selected = 0;
    auto* choice =
        show(new ChoiceTile({.title = QStringLiteral("Dark"), .selected = true, .onSelect = [&] { ++selected; }}));
    click(choice);
    EXPECT_EQ(selected, 0);
    // Takes the mark off from outside. The count of exactly 1 after the next click shows that this
    // call does not itself report a selection.
    choice->setChosen(false);
    click(choice);
    EXPECT_EQ(selected, 1);
}

// Goes through the row twice, once to cancel and once to confirm, then tries it while busy.
TEST_F(SettingsBlocks, AConfirmTileAsksCancelsAndConfirmsWithAMediumHaptic)
{
    int confirmed = 0;
    auto* tile = show(new ConfirmTile({.icon = 57439,
                                       .label = QStringLiteral("Delete account"),
                                       .question = QStringLiteral("Delete?"),
                                       .body = QStringLiteral("It cannot be undone."),
                                       .confirmLabel = QStringLiteral("Delete"),
                                       .onConfirm = [&] { ++confirmed; }}));
    click(tile->row());
    ASSERT_TRUE(tile->asking());
    click(tile->question()->cancelButton());
    EXPECT_FALSE(tile->asking());
    EXPECT_EQ(confirmed, 0);

    click(tile->row());
    // A question that is confirmed by holding has no primary button, so its presence is checked
    // before the click.
    ASSERT_NE(tile->question()->primaryButton(), nullptr);
    click(tile->question()->primaryButton());
    EXPECT_FALSE(tile->asking());
    EXPECT_EQ(confirmed, 1);
    // One haptic for the whole sequence: asking twice and cancelling once add none, only the
    // confirmation does.
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});

    // Busy, the row does not ask.
    tile->setBusy(true);
    host.time().advance(300ms);
    click(tile->row());
    EXPECT_FALSE(tile->asking());
}

// Asking and back, the tile's height eases over 200 ms to the other side's while the two cross-fade.
TEST_F(SettingsBlocks, AConfirmTilesHeightEasesBetweenTheRowAndTheQuestion)
{
    auto* tile = show(new ConfirmTile({.label = QStringLiteral("Delete account"),
                                       .question = QStringLiteral("Delete?"),
                                       .body = QStringLiteral("It cannot be undone."),
                                       .confirmLabel = QStringLiteral("Delete")}));
    // The resting height of the row, which the tile must come back to exactly after the question
    // closes.
    const int row = tile->heightForWidth(400);
    for (const bool asking : {true, false}) {
        SCOPED_TRACE(asking);
        const int from = tile->heightForWidth(400);
        // Clicks through the input directly, because the fixture's click would move the clock by
        // 300 ms and skip the middle of the change. The cast gives both branches the one pointer
        // type the conditional needs.
        input.click(asking ? static_cast<QWidget*>(tile->row()) : tile->question()->cancelButton());
        // At 64 of 200 ms the height is under way; the next 300 ms bring the clock to 364 ms, well
        // past the end.
        host.time().advance(64ms);
        const int between = tile->heightForWidth(400);
        host.time().advance(300ms);
        const int to = tile->heightForWidth(400);
        ASSERT_EQ(tile->asking(), asking);
        // Holds in both passes: the open question must differ in height from the row, and the
        // closed one must equal it.
        EXPECT_EQ(to == row, !asking);
        // The first pass starts from the row and the second from the question, so the bounds are
        // taken as smaller and larger, not as start and end.
        EXPECT_GT(between, std::min(from, to));
        EXPECT_LT(between, std::max(from, to));
        // Gives the tile its new height, so that the second pass finds the cancel button within
        // it.
        fit();
    }
}

TEST_F(SettingsBlocks, HeldToConfirmTheQuestionUsesTheHoldControlAndAddsNoHaptic)
{
    int confirmed = 0;
    auto* tile = show(new ConfirmTile({.label = QStringLiteral("Delete account"),
                                       .question = QStringLiteral("Delete?"),
                                       .confirmLabel = QStringLiteral("Hold to delete"),
                                       .onConfirm = [&] { ++confirmed; },
                                       .holdToConfirm = true}));
    click(tile->row());
    SettingsQuestion* question = tile->question();
    ASSERT_NE(question->holdControl(), nullptr);
    // The hold control takes the place of the primary button; the question never shows both.
    EXPECT_EQ(question->primaryButton(), nullptr);
    // The press action of assistive technology confirms at once, so the test does not have to keep
    // a pointer down.
    EXPECT_TRUE(question->holdControl()->accessiblePress());
    host.time().advance(300ms);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(tile->asking());
    // The one the hold control gives, none of the tile's.
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
}

TEST_F(SettingsBlocks, ChoicesConfirmRowsAndTheHoldControlAreAnnouncedWithTheirState)
{
    auto* column = new QWidget;
    auto* chosen = new ChoiceTile({.title = QStringLiteral("Dark"), .selected = true});
    chosen->setParent(column);
    auto* other = new ChoiceTile({.title = QStringLiteral("Light")});
    other->setParent(column);
    auto* busy = new ConfirmTile({.label = QStringLiteral("Delete account"), .busy = true});
    busy->setParent(column);
    auto* hold = new ConfirmTile({.label = QStringLiteral("Sign out"), .holdToConfirm = true});
    hold->setParent(column);
    host.place(column);
    // The hold control belongs to the question, so the row has to be asked first.
    click(hold->row());
    struct Row {
        QWidget* widget;
        QString name;
        bool checked;
        bool busy;
    };
    const Row table[] = {
        {chosen, QStringLiteral("Dark"), true, false},
        {other, QStringLiteral("Light"), false, false},
        {busy->row(), QStringLiteral("Delete account"), false, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(row.widget);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), QAccessible::Button);
        EXPECT_EQ(control->text(QAccessible::Name), row.name);
        EXPECT_EQ(control->state().checked, row.checked);
        // A busy row still announces its name and role; only the busy state tells it apart.
        EXPECT_EQ(control->state().busy, row.busy);
    }
    QAccessibleInterface* held = QAccessible::queryAccessibleInterface(hold->question()->holdControl());
    ASSERT_NE(held->actionInterface(), nullptr);
    // Someone who cannot hold a pointer down needs a plain press offered as an action.
    EXPECT_TRUE(held->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(SettingsBlocks, ADoorWhoseValueStacksGrowsWithItsGroup)
{
    auto* door =
        new SettingsDoor({.title = QStringLiteral("Music application"), .value = QStringLiteral("YouTube Music")});
    auto* group = new SettingsGroup(std::nullopt, {door});
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // Narrow enough that this title and value do not fit side by side, which the ASSERT below
    // confirms before heights are compared.
    group->setFixedWidth(240);
    layout->addWidget(group);
    // The stretch takes up the spare height of the column. Without it the layout could pull the
    // group taller, and the door's height would say nothing about its contents.
    layout->addStretch();
    host.place(column);
    host.time().advance(300ms);
    ASSERT_TRUE(door->titled()->stackedAt(door->titled()->width()));
    // The group has to pass on the height the stacked door asks for at its width; a height fixed
    // for one line would cut the value off.
    EXPECT_EQ(door->height(), door->heightForWidth(door->width()));
    EXPECT_GE(door->item()->geometry().bottom(), door->titled()->geometry().bottom());
}

} // namespace
} // namespace qb
