/*
 * Drives the search bar through key events, taps and direct edits, and checks its chips, its
 * layout and the query it reports. Text typed into the free field turns into a chip when an
 * operator and its colon are complete, and the chips' values and the free text are joined into one
 * query handed to the callback. The fixture collects those queries in order. Focus and layout
 * changes settle in the event loop, so tests process events before they look at either.
 */
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/hinted_line_edit.h"
#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_menu_view.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "support/ui/test_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Status alone has options here, so it gets a chip with a menu, while the other operators get
// chips with a text field.
const SearchOptions kStatusOptions{
    {SearchOperator::status,
     {{QStringLiteral("new"), QStringLiteral("New"), 57400}, {QStringLiteral("kept"), QStringLiteral("Kept"), 57401}}}};

// Sends the event straight to the widget and returns once it has been handled, whether or not the
// widget has the focus.
void press(QWidget* to, int key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &event);
}

void typeInto(QWidget* to, const QString& text)
{
    // The key code is 0, so the editor can go only by the text the event carries.
    for (const QChar ch : text)
        press(to, 0, ch);
}

// Holds the host, the bar under test and the queries it has reported. make() does not remove an
// earlier bar, so tests that call it in a loop delete the old one first.
struct BarFixture : ::testing::Test {
    void make(SearchOptions options = {})
    {
        bar = host.place(new AdvancedSearchBar(
            QStringLiteral("Search"), false, [this](const QString& q) { reports << q; }, std::move(options)));
        // A widget gets the keyboard focus only in an active window, and several tests read
        // focusWidget().
        host.activateWindow();
        QApplication::setActiveWindow(&host);
    }
    void type(const QString& text)
    {
        bar->freeTextField()->editor()->setFocus();
        // The editor is looked up once, so the whole text goes to the free field even if a new
        // chip takes the focus on the way.
        typeInto(bar->freeTextField()->editor(), text);
    }
    QWidget* chipEditor(int i) const
    {
        // The cast is unchecked: chip i must be one with a text field, not one with a menu.
        return static_cast<EditableSearchChip*>(bar->chips()[i].view.data())->field()->editor();
    }

    TestHost host;
    AdvancedSearchBar* bar = nullptr;
    QStringList reports;
};

// The hint goes with the first chip, and the field's width with it: a later chip still finds room beside it.
TEST_F(BarFixture, TheFieldStaysOnTheChipsLineOnceItsHintIsGone)
{
    bar = host.place(new AdvancedSearchBar(
        QStringLiteral("Search or use operators: from:Alex vibe: status: artist:"), false, [](const QString&) {},
        kStatusOptions));
    host.resize(560, 200);
    bar->resize(540, bar->heightForWidth(540));
    QApplication::processEvents();
    const int oneLine = bar->height();
    // Makes sure the long hint really widens the field at first; otherwise the test would prove
    // nothing.
    ASSERT_GT(bar->freeTextField()->width(), 300) << "as wide as the hint";
    for (const SearchOperator op : {SearchOperator::artist, SearchOperator::status}) {
        bar->insertOperator(op);
        QApplication::processEvents();
        // The bar is sized by hand here, so its height has to be asked for again after each chip.
        bar->resize(540, bar->heightForWidth(540));
        QApplication::processEvents();
    }
    EXPECT_EQ(bar->freeTextField()->geometry().center().y(), bar->chips().first().view->geometry().center().y());
    // A chip that wrapped onto a second line would push the height past this.
    EXPECT_EQ(bar->height(), std::max(oneLine, 44));
}

// A chip takes no more height than the free text alone: nothing under the bar moves as one comes or goes,
// in either density.
TEST_F(BarFixture, AChipKeepsTheBarAtItsHeight)
{
    for (const AppDensity density : {AppDensity::compact, AppDensity::comfortable}) {
        SCOPED_TRACE(int(density));
        host.density().setDensity(density);
        make(kStatusOptions);
        // Events are processed before measuring, so the chips just added or removed count, and
        // again afterwards, so the new size is laid out.
        const auto height = [&] {
            QApplication::processEvents();
            bar->resize(540, bar->heightForWidth(540));
            QApplication::processEvents();
            return bar->height();
        };
        const int alone = height();
        EXPECT_EQ(alone, int(AppThemeContext::tapZone(bar)));
        bar->insertOperator(SearchOperator::from);
        EXPECT_EQ(height(), alone) << "with a typed chip";
        bar->insertOperator(SearchOperator::status);
        EXPECT_EQ(height(), alone) << "with a choice chip beside it";
        const int fieldMiddle = bar->freeTextField()->geometry().center().y();
        // One pixel of leeway covers the rounding of centres between odd and even heights.
        for (const SearchChipData& chip : bar->chips())
            EXPECT_NEAR(chip.view->geometry().center().y(), fieldMiddle, 1) << "a chip off the field's line";
        bar->clear();
        EXPECT_EQ(height(), alone) << "once they are gone";
        // The next density builds its own bar in the same host.
        delete bar;
    }
}

// The loader moves only while it shows: one ticking out of sight keeps the window from ever settling.
TEST_F(BarFixture, TheLoaderTicksOnlyWhileTheBarIsBusy)
{
    make();
    const auto* loader = bar->findChild<WaveformLoader*>();
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->ticking());
    bar->setBusy(true);
    EXPECT_TRUE(loader->isVisible());
    EXPECT_TRUE(loader->ticking());
    bar->setBusy(false);
    EXPECT_FALSE(loader->ticking());
}

TEST_F(BarFixture, TypedOperatorsBecomeChips)
{
    struct Case {
        const char* typed;
        const char* freeText;
        std::optional<SearchOperator> chip;
        bool chipFocused;
        const char* lastReport;
    };
    // The cases cover a bare operator, upper case after a word, a word that merely starts like an
    // operator, and an operator glued to the text before it. The free text keeps its trailing
    // space, as in "rain ", but the report is trimmed to "rain". The status chip has a menu and so
    // leaves the focus in the free field.
    const Case cases[] = {
        {"from:", "", SearchOperator::from, true, ""},
        {"rain STATUS:", "rain ", SearchOperator::status, false, "rain"},
        {"fromage", "fromage", std::nullopt, false, "fromage"},
        {"xfrom:", "x", SearchOperator::from, true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        make(kStatusOptions);
        type(QString::fromUtf8(c.typed));
        // Lets a focus request that was put off until after the keystroke take effect.
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->freeText()->text(), QString::fromUtf8(c.freeText));
        ASSERT_EQ(bar->chips().size(), c.chip ? 1 : 0);
        if (c.chip) {
            EXPECT_EQ(bar->chips()[0].op, *c.chip);
            EXPECT_EQ(bar->chips()[0].controller->text(), QString());
            const QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(c.chipFocused, bar->chips()[0].view->isAncestorOf(focused));
            if (!c.chipFocused) {
                EXPECT_EQ(focused, bar->freeTextField()->editor());
            }
        }
        EXPECT_EQ(reports.last(), QString::fromUtf8(c.lastReport));
        delete bar;
        // Keeps the next case from passing on a report left over from this one.
        reports.clear();
    }
}

TEST_F(BarFixture, QueryWritesChipValuesAsTyped)
{
    make();
    EXPECT_GE(bar->minimumHeight(), int(AppThemeContext::tapZone(bar)));
    bar->insertOperator(SearchOperator::from);
    bar->insertOperator(SearchOperator::vibe); // stays empty
    bar->insertOperator(SearchOperator::artist);
    bar->insertOperator(SearchOperator::status);
    // Chips without a value add nothing to the query, so inserting them reports nothing.
    EXPECT_TRUE(reports.isEmpty());
    QCoreApplication::processEvents();
    // The last chip asked for the focus after the frame.
    EXPECT_TRUE(bar->chips()[3].view->isAncestorOf(QApplication::focusWidget()));

    bar->chips()[0].controller->setText(QStringLiteral("river"));
    bar->chips()[2].controller->setText(QStringLiteral("Low Roar"));
    bar->chips()[3].controller->setText(QStringLiteral("a\"b\tc"));
    bar->freeText()->setText(QStringLiteral(" night "));
    // Chips come first, in the order they were inserted, and the trimmed free text last. The empty
    // vibe chip is left out. A space in the value brings quotes, as in "Low Roar", while a quote
    // mark or a tab inside a value is written as it stands.
    EXPECT_EQ(reports.last(), QStringLiteral("from:river artist:\"Low Roar\" status:a\"b\tc night"));

    // Typing into a chip reports as well.
    typeInto(chipEditor(0), QStringLiteral("s"));
    // The typed letter lands after the text set through the controller, which turns river into
    // rivers.
    EXPECT_TRUE(reports.last().startsWith(QStringLiteral("from:rivers ")));
}

TEST_F(BarFixture, ClearReportsOnceAndRemovingTheLastChipBringsTheHintBack)
{
    make();
    type(QStringLiteral("from:"));
    QCoreApplication::processEvents();
    // The hint is gone while a chip stands in the bar, even though the free text is empty.
    EXPECT_TRUE(bar->freeTextField()->editor()->placeholderText().isEmpty());
    static_cast<SearchChip*>(bar->chips()[0].view.data())->removeButton()->tap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->chips().isEmpty());
    EXPECT_EQ(bar->freeTextField()->editor()->placeholderText(), QStringLiteral("Search"));
    // Removing the chip must hand the focus back to the free field, so typing can go on.
    EXPECT_EQ(QApplication::focusWidget(), bar->freeTextField()->editor());
    EXPECT_EQ(reports.last(), QString());

    type(QStringLiteral("rain"));
    bar->insertOperator(SearchOperator::artist);
    // Drops the reports from typing, so that what remains comes from clear() alone.
    reports.clear();
    bar->clear();
    // A chip and some text go at once, yet the list holds exactly one empty query, not one for
    // each part.
    EXPECT_EQ(reports, QStringList{QString()});
    EXPECT_TRUE(bar->chips().isEmpty());
    EXPECT_TRUE(bar->freeText()->text().isEmpty());
}

TEST_F(BarFixture, ChoosingAnOptionSetsTheValueAndClosesTheMenu)
{
    make(kStatusOptions);
    bar->insertOperator(SearchOperator::status);
    auto* chip = static_cast<OptionSearchChip*>(bar->chips()[0].view.data());
    chip->menuButton()->tap();
    ASSERT_TRUE(chip->menuController()->isOpen());
    KitMenuView* view = chip->menu()->view();
    ASSERT_NE(view, nullptr);
    // The first Down reaches the first option and the second Down the next one, "kept"; Return
    // chooses it.
    press(view, Qt::Key_Down);
    press(view, Qt::Key_Down);
    press(view, Qt::Key_Return);
    EXPECT_FALSE(chip->menuController()->isOpen());
    // The chip stores the option's value, "kept", not its caption, "Kept".
    EXPECT_EQ(bar->chips()[0].controller->text(), QStringLiteral("kept"));
    EXPECT_EQ(reports.last(), QStringLiteral("status:kept"));

    // The reopened menu checks the chosen option.
    chip->menuButton()->tap();
    EXPECT_TRUE(chip->menu()->view()->rows()[1]->isChecked());
    chip->menuButton()->tap();
    EXPECT_FALSE(chip->menuController()->isOpen());
    host.time().advance(std::chrono::milliseconds(300));
}

TEST_F(BarFixture, AChoiceChipLeavesRoomAfterItsIconOnlyWhenAnOptionIsChosen)
{
    make(kStatusOptions);
    const struct {
        QString value;
        int labelAt; // from the face's left edge: 2 of padding, then the 16 px icon and 4 px after it
    } cases[] = {{QString(), 2}, {QStringLiteral("new"), 22}, {QStringLiteral("nothing of the list"), 2}};
    // A value that matches no option gets no icon and so no room for one: the label stays at 2, as
    // with an empty value. For "new" it moves to 2 + 16 + 4 = 22.
    for (const auto& c : cases) {
        bar->clear();
        bar->insertOperator(SearchOperator::status);
        auto* chip = static_cast<OptionSearchChip*>(bar->chips()[0].view.data());
        chip->controller()->setText(c.value);
        chip->menuButton()->tap();
        chip->menuButton()->tap();
        QWidget* face = chip->label()->parentWidget();
        // Runs the pending layout at once; the label's x could otherwise still be the one from
        // before the value changed.
        face->layout()->activate();
        EXPECT_EQ(chip->label()->x(), c.labelAt) << c.value.toStdString();
    }
}

// What each part of the bar is written in: the free text large, its hint smaller in the third tone, a
// chip's value small and emphasised, and the search icon in the muted colour.
TEST_F(BarFixture, EachPartIsWrittenInItsOwnStyle)
{
    make();
    bar->insertOperator(SearchOperator::from);
    QApplication::processEvents();
    const TextTheme& text = AppThemeContext::textTheme(bar);
    // The cast is unchecked and relies on the free field's editor being a HintedLineEdit, which
    // carries the hint's font and colour as a pair.
    auto* free = static_cast<HintedLineEdit*>(bar->freeTextField()->editor());
    auto* value = static_cast<QLineEdit*>(chipEditor(0));
    EXPECT_EQ(free->font(), text.bodyLarge.font());
    EXPECT_EQ(value->font(), AppTextEmphasis::emphasized(text.bodySmall).font());
    // The hint shows only while there are no chips; its look stays set for when it comes back.
    ASSERT_TRUE(free->hintLook());
    EXPECT_EQ(free->hintLook()->first, AppThemeContext::textTertiary(bar).bodyMedium.font());
    EXPECT_EQ(free->hintLook()->second, *AppThemeContext::textTertiary(bar).bodyMedium.color);

    // The hint is not drawn while a chip is present, so the chip has to go before the pixels are
    // read.
    bar->clear();
    QApplication::processEvents();
    free->setFocus();
    const QImage shown = free->grab().toImage();
    // The stock hint is drawn transparent and ours in the tertiary colour: the line holds that colour.
    const QColor tertiary = *AppThemeContext::textTertiary(bar).bodyMedium.color;
    // One exact match is enough. Smoothed glyph edges blend with the background, so only fully
    // covered pixels hold the pure colour.
    bool found = false;
    for (int y = 0; y < shown.height() && !found; ++y)
        for (int x = 0; x < shown.width() && !found; ++x)
            found = shown.pixelColor(x, y) == tertiary;
    EXPECT_TRUE(found);
}

} // namespace
} // namespace qb
