#include "library_parts_page.h"

#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "gallery_stage.h"
#include "parts_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kPartsColumnWidth = 400;
constexpr char32_t kArchiveGlyph = LucideGlyph::archive;

void buildLibraryParts(QVBoxLayout* page, QLocale::Language language)
{
    const bool ru = language == QLocale::Russian;
    const QList<LibraryShare> shares = MockSeeds::of(MockScenario::lived).libraryShares;
    auto* row = new QHBoxLayout;
    row->setSpacing(32);
    auto* left = new QVBoxLayout;
    left->addWidget(GalleryStage::caption(QStringLiteral("New-arrivals pill: 3, then 21")));
    auto* pills = new QHBoxLayout;
    pills->addWidget(new NewArrivalsPill(3, [] {}));
    pills->addWidget(new NewArrivalsPill(21, [] {}));
    pills->addStretch();
    left->addLayout(pills);
    left->addSpacing(16);
    left->addWidget(GalleryStage::caption(QStringLiteral("Media actions sheet")));
    auto* sheet = new MediaActionsSheet(
        shares.first().media, [] {},
        {{.icon = kArchiveGlyph, .label = ru ? QStringLiteral("В архив") : QStringLiteral("Archive")},
         {.icon = LucideGlyph::trash2,
          .label = ru ? QStringLiteral("Удалить") : QStringLiteral("Delete"),
          .destructive = true}});
    sheet->setFixedWidth(kPartsColumnWidth);
    left->addWidget(sheet);
    left->addStretch();
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(GalleryStage::caption(QStringLiteral("Library track picker")));
    auto* picker = new LibraryTrackPicker(shares.mid(0, 6), {});
    picker->setFixedWidth(kPartsColumnWidth);
    right->addWidget(picker);
    right->addStretch();
    row->addLayout(right);
    row->addStretch();
    page->addLayout(row);
}

} // namespace

int showLibraryParts(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay library parts"), buildLibraryParts, out, screenshot, okCode);
}

} // namespace qb
