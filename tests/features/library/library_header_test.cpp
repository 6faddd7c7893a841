// The library's search header: its heights, what it reports of them and its texts in another language.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/window/window_chrome_context.h"
#include "core/data/models/enum_names.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "library_shell.h"
#include "support/ui/test_host.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace qb {
namespace {

using namespace std::chrono_literals;

class LibraryHeaderInShell : public LibraryShell {};

// Comfortable, the header measures what it rests at. Compact, the bar keeps the room its 28 px chips
// and their padding need, more than the compact tap zone, and the feed follows what was measured.
TEST_F(LibraryHeaderInShell, RestsAtTheChromeLinePlusTheDensitysRowsAndTheFeedFollowsTheMeasuredHeight)
{
    open(1000);
    settle();
    LibrarySearchHeader* header = screen().header();
    const double line = WindowChromeContext::chromeLineTop(header);
    const struct {
        AppDensity density;
        double resting;
    } cases[] = {{AppDensity::comfortable, line + 112},
                 {AppDensity::compact, line + 104},
                 {AppDensity::comfortable, line + 112}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.density).toStdString());
        host.density().setDensity(c.density);
        settle();
        EXPECT_DOUBLE_EQ(LibrarySearchHeader::restingExtent(header), c.resting);
        EXPECT_EQ(header->height(), c.resting);
        EXPECT_DOUBLE_EQ(screen().topInset(), header->height() + LibraryScreenUi::insetGap);
    }
}

// Narrow, the chips overflow the strip: it slides, draws no scroll bar over them, and each chip has the
// room it asks for.
TEST_F(LibraryHeaderInShell, TheChipStripShowsNoScrollBarAndKeepsEachChipsRoom)
{
    open(500);
    settle();
    LibrarySearchHeader* header = screen().header();
    ScrollView* strip = header->chipStrip();
    ASSERT_GT(strip->content()->width(), strip->width());
    for (const QWidget* child : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child == strip->content() || !child->isVisible()) << child->metaObject()->className();
    QList<const QWidget*> chips{header->dateChip(), header->archiveChip()};
    for (const QuickFilterChip* chip : header->filterChips())
        chips.append(chip);
    for (const QWidget* chip : chips)
        EXPECT_GE(chip->width(), chip->sizeHint().width());
}

// A header placed on its own reports what it measures, with the resting height as the first reference.
TEST(LibraryHeaderMeasure, ReportsAChangeOfMoreThanHalfAPixelOnceAndKeepsItAsTheReference)
{
    TestHost host;
    std::vector<double> reports;
    auto* header = host.place(new LibrarySearchHeader(
        {.onSearchChanged = {}, .onDateChip = {}, .onViewChosen = {}, .onHeightMeasured = [&](double height) {
             reports.push_back(height);
         }}));
    host.time().advance(100ms);
    const double base = header->lastReported().value_or(LibrarySearchHeader::restingExtent(header));
    reports.clear();
    const struct {
        double height;
        std::vector<double> reported;
    } steps[] = {
        {base + 0.5, {}}, {base + 0.6, {base + 0.6}}, {base + 0.6, {}}, {base + 1.1, {}}, {base + 1.2, {base + 1.2}},
    };
    for (const auto& step : steps) {
        reports.clear();
        header->_measure(step.height);
        EXPECT_EQ(reports, step.reported) << step.height - base;
    }
}

// The bar's hint and the status chip's option follow the language, as the header's own chips do.
TEST_F(LibraryHeaderInShell, TheBarsHintAndOptionsRelabelInTheNewLanguage)
{
    open(1000);
    settle();
    LibrarySearchHeader* header = screen().header();
    AdvancedSearchBar* bar = header->searchBar();
    input.click(header->filterChips().last()->tapArea());
    settle();
    ASSERT_EQ(bar->chips().size(), 1);
    auto* status = qobject_cast<OptionSearchChip*>(bar->chips().first().view.data());
    ASSERT_TRUE(status);
    status->controller()->setText(QStringLiteral("fresh"));
    status->menuButton()->tap();
    status->menuButton()->tap();
    settle();
    EXPECT_EQ(status->label()->text(), "Not played");

    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&host, &change);
    settle();
    EXPECT_EQ(status->label()->text(), "Не прослушано");
    EXPECT_EQ(bar->freeTextField()->editor()->accessibleName(), "Поиск или операторы: from:Alex vibe:");
    EXPECT_EQ(header->dateChip()->tapArea()->accessibleText(), "Дата");
    bar->clear();
    settle();
    EXPECT_EQ(bar->freeTextField()->editor()->placeholderText(), "Поиск или операторы: from:Alex vibe:");
}

} // namespace
} // namespace qb
