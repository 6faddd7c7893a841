#include "library_shell.h"

#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/scroll/section_label.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/media_actions_sheet.h"
#include "toolkit/overlay_host.h"

#include <algorithm>

namespace qb {

using namespace std::chrono_literals;

namespace {

// The widgets of `rows` below it, top to bottom.
template <class W> QList<W*> byTop(const QWidget* rows)
{
    QList<W*> found = rows->findChildren<W*>();
    found.removeIf([rows](const W* w) { return !w->isVisibleTo(rows); });
    std::sort(found.begin(), found.end(),
              [rows](const W* a, const W* b) { return a->mapTo(rows, QPoint()).y() < b->mapTo(rows, QPoint()).y(); });
    return found;
}

} // namespace

LibraryScreenUi& LibraryShell::screen() const
{
    auto* ui = shell->findChild<LibraryScreenUi*>();
    EXPECT_TRUE(ui);
    return *ui;
}

LoadedLibrary* LibraryShell::feed() const
{
    return screen().loaded();
}

void LibraryShell::revisit()
{
    shell->bottomBar().setIndex(1);
    settle();
    shell->bottomBar().setIndex(0);
    settle();
}

void LibraryShell::answerShares(const QList<LibraryShare>& shares, Times times)
{
    const JsonValue page = MockReplies::pageEnvelope(MockReplies::jsonItems(shares), {});
    script(QStringLiteral("GET"), QStringLiteral("/api/library/v2/shares"), 200, QByteArray::fromStdString(page.dump()),
           times);
}

LibraryFeedRow* LibraryShell::rowOf(const QString& id) const
{
    for (LibraryFeedRows* rows : {feed()->arrivals(), feed()->live(), feed()->archive()})
        if (auto* row = qobject_cast<LibraryFeedRow*>(rows->widgetFor(id)))
            return row;
    return nullptr;
}

LibraryItemCard* LibraryShell::cardOf(const QString& id) const
{
    LibraryFeedRow* row = rowOf(id);
    return row ? qobject_cast<LibraryItemCard*>(row->card()) : nullptr;
}

MediaActionsSheet* LibraryShell::openTrackSheet(const QString& id)
{
    LibraryItemCard* card = cardOf(id);
    EXPECT_TRUE(card && card->moreButton());
    if (!card || !card->moreButton())
        return nullptr;
    input.click(card->moreButton());
    host.time().advance(500ms);
    AppSheetFrame* frame = sheet();
    return frame ? frame->findChild<MediaActionsSheet*>() : nullptr;
}

void LibraryShell::choose(MediaActionsSheet* sheet, const QString& label)
{
    ASSERT_TRUE(sheet);
    for (KitTile* tile : sheet->group()->tiles()) {
        if (tile->accessibleText() == label) {
            input.click(tile);
            return;
        }
    }
    FAIL() << "no action " << label.toStdString();
}

std::optional<ComposerIntent> LibraryShell::composerShown() const
{
    for (QWidget* entry : host.overlays().entries())
        if (auto* composer = entry->findChild<ComposerSheetBody*>())
            return ComposerScope::controllerOf(composer).intent();
    return std::nullopt;
}

QStringList LibraryShell::liveOutline() const
{
    QStringList ids;
    for (const LibraryFeedRow* row : byTop<LibraryFeedRow>(feed()->live()))
        if (const auto* card = qobject_cast<const LibraryItemCard*>(row->card()))
            ids.append(card->share().id);
    return ids;
}

QStringList LibraryShell::archiveOutline() const
{
    QList<std::pair<int, QString>> lines;
    const LibraryFeedRows* rows = feed()->archive();
    for (const FeedSectionHeader* header : byTop<FeedSectionHeader>(rows))
        lines.append({header->mapTo(rows, QPoint()).y(), header->label()->text()});
    for (const LibraryShare& share : state().archiveEntries())
        if (const QWidget* row = rows->widgetFor(share.id))
            lines.append({row->mapTo(rows, QPoint()).y(), share.id});
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList outline;
    for (const auto& line : lines)
        outline.append(line.second);
    return outline;
}

} // namespace qb
