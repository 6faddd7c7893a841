#include "library_screen_page.h"

#include "core/data/models/reaction.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "desktop_kit/kit_text.h"
#include "features/library/screens/archived_item.h"
#include "features/library/screens/library_empty_state.h"
#include "features/library/screens/library_item_card.h"
#include "gallery_stage.h"
#include "parts_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kCardColumn = 360;

void buildLibraryScreen(QVBoxLayout* page, QLocale::Language language)
{
    const bool ru = language == QLocale::Russian;
    const QList<LibraryShare> shares = MockSeeds::of(MockScenario::lived).libraryShares;
    LibraryShare reacted = shares.first();
    reacted.reaction = Reaction::good;
    reacted.reactionMessage = ru ? QStringLiteral("Спасибо, очень в тему!") : QStringLiteral("Thanks, just right!");
    LibraryShare archived = shares.at(1);
    archived.archived = true;
    archived.reaction = Reaction::fire;
    archived.reactionMessage = ru ? QStringLiteral("Слушаю по кругу") : QStringLiteral("On repeat all week");

    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    auto* left = new QVBoxLayout;
    left->addWidget(GalleryStage::caption(QStringLiteral("Live card, reacted with a message")));
    auto* live = new LibraryItemCard(reacted, nullptr);
    live->setFixedWidth(kCardColumn);
    left->addWidget(live);
    left->addStretch();
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(GalleryStage::caption(QStringLiteral("Archived card")));
    auto* old = new ArchivedItem(archived, nullptr);
    old->setFixedWidth(kCardColumn);
    right->addWidget(old);
    right->addWidget(GalleryStage::caption(QStringLiteral("Search without results")));
    auto* empty = new LibraryEmptyState(LibraryEmptyState::Kind::search, [] {});
    empty->setFixedSize(kCardColumn, 300);
    right->addWidget(empty);
    right->addStretch();
    row->addLayout(right);
    row->addStretch();
    page->addLayout(row);
    // The state is made once it stands under the panel's scopes.
    empty->setKind(LibraryEmptyState::Kind::search);
}

} // namespace

int showLibraryScreen(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay library screen"), buildLibraryScreen, out, screenshot, okCode);
}

} // namespace qb
