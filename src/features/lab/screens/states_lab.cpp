/*
 * Shows one of two previews under a pair of tabs and swaps them on demand. A press on a tab calls
 * `showTab`, which updates both tabs, deletes the preview on show and puts a new one in the slot.
 * The intro and tab labels start empty and get their words from `relabel`, at the end of
 * construction and when the localization link calls back.
 */
#include "features/lab/screens/states_lab.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/search/wrapping_run_layout.h"
#include "desktop_kit/kit_text.h"
#include "features/lab/lab_texts.h"
#include "features/lab/screens/empty_scenes_preview.h"
#include "features/lab/screens/feedback_preview.h"
#include "features/lab/screens/lab_choice.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kTabsGap = 8;
constexpr int kLabGap = 16;

} // namespace

StatesLab::StatesLab(QWidget* parent)
    : QWidget(parent), _texts(this, &AppLocalizationsScope::localizationsChanged,
                              [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _intro = new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; });
    _intro->setWrapping(true);
    column->addWidget(_intro);
    column->addSpacing(kLabGap);

    // The starting state is set by hand to match `_feedbackShown` being false: this tab selected,
    // its preview created below. Calling `showTab(false)` instead would return at once and leave
    // the slot empty.
    _emptyTab = new LabChoice({}, true, [this] { showTab(false); });
    _feedbackTab = new LabChoice({}, false, [this] { showTab(true); });
    _feedbackTab->setObjectName(QStringLiteral("states-lab-feedback-tab"));
    auto* tabs = new QWidget;
    auto* wrap = new WrappingRunLayout(kTabsGap, tabs);
    wrap->addWidget(_emptyTab);
    wrap->addWidget(_feedbackTab);
    column->addWidget(tabs, 0, Qt::AlignLeft);
    column->addSpacing(kLabGap);
    column->addWidget(new Hairline(Qt::Horizontal));
    column->addSpacing(kLabGap);

    _previewSlot = new QVBoxLayout;
    _previewSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_previewSlot, 1);
    _emptyScenes = new EmptyScenesPreview;
    _previewSlot->addWidget(_emptyScenes);

    relabel(AppLocalizationsScope::languageAt(this));
}

void StatesLab::showTab(bool feedback)
{
    // Pressing the tab already shown must not rebuild its preview, which would throw away its
    // state.
    if (feedback == _feedbackShown)
        return;
    _feedbackShown = feedback;
    _emptyTab->setSelected(!feedback);
    _feedbackTab->setSelected(feedback);
    // The preview left behind goes now, and its wait with it.
    delete std::exchange(_emptyScenes, nullptr);
    // The exchange clears each member before its preview is destroyed, so no getter returns a dead
    // pointer. One of the two is already null, and deleting null does nothing.
    delete std::exchange(_feedback, nullptr);
    if (feedback) {
        _feedback = new FeedbackPreview;
        _previewSlot->addWidget(_feedback);
    } else {
        _emptyScenes = new EmptyScenesPreview;
        _previewSlot->addWidget(_emptyScenes);
    }
}

void StatesLab::relabel(Language language)
{
    _intro->setText(LabTexts::statesIntro(language));
    _emptyTab->setText(LabTexts::emptyTab(language));
    _feedbackTab->setText(LabTexts::feedbackTab(language));
}

} // namespace qb
