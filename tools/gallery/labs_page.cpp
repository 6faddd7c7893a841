#include "labs_page.h"

#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/states_lab.h"
#include "features/lab/screens/vibe_lab.h"
#include "gallery_stage.h"
#include "parts_page.h"
#include "toolkit/scroll/scroll_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kStatesLabWidth = 360;
constexpr int kVibeLabWidth = 640;

void buildVibeLab(QVBoxLayout* page, QLocale::Language)
{
    // Taller than the window: it scrolls, as in its settings page, and keeps every part at its height.
    auto* scroll = new ScrollView;
    scroll->setFixedWidth(kVibeLabWidth);
    auto* lab = new VibeLab;
    scroll->setContent(lab);
    page->addWidget(scroll, 1);
    lab->picker()->selector()->slotBox(int(Vibe::tenderness))->press();
}

void buildStatesLab(QVBoxLayout* page, QLocale::Language)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    page->addLayout(row);
    for (const bool feedback : {false, true}) {
        auto* column = new QVBoxLayout;
        column->addWidget(
            GalleryStage::caption(feedback ? QStringLiteral("Feedback tab") : QStringLiteral("Mail scene")));
        auto* lab = new StatesLab;
        lab->setFixedWidth(kStatesLabWidth);
        column->addWidget(lab);
        row->addLayout(column);
        if (feedback)
            lab->feedbackTab()->activate();
    }
    row->addStretch();
}

} // namespace

int showVibeLab(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay vibe lab"), buildVibeLab, out, screenshot, okCode);
}

int showStatesLab(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay states lab"), buildStatesLab, out, screenshot, okCode);
}

} // namespace qb
