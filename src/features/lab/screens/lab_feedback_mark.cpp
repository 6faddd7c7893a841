/*
 * Drives a waveform loader through the phases of a preview, and builds a fixed row of artwork and
 * track texts. The loader's constructor ends by handing its first phase to `set`, the same path
 * later changes take, so the first look and an update follow the same rules. The row reads its
 * track once from the mock catalog, while its text styles are callbacks that look the theme up
 * through the row.
 */
#include "features/lab/screens/lab_feedback_mark.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kRetainedTrackPosition = 16;
constexpr int kRetainedGap = 12;
constexpr int kRetainedLineGap = 2;

} // namespace

LabFeedbackMark::LabFeedbackMark(LabFeedbackPhase phase, qreal size, bool reduceMotion, QWidget* parent)
    : QWidget(parent), _phase(phase), _loader(new WaveformLoader(size))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_loader);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _loader->setAmplitude(1);
    set(phase, reduceMotion);
}

void LabFeedbackMark::set(LabFeedbackPhase phase, bool reduceMotion)
{
    _phase = phase;
    _loader->setReduceMotion(reduceMotion);
    // Loading is the one phase that animates; the two endings and ready all stop the motion.
    _loader->setAnimate(phase == LabFeedbackPhase::loading);
    switch (phase) {
    case LabFeedbackPhase::success:
        _loader->setOutcome(WaveformOutcome::success);
        break;
    case LabFeedbackPhase::failure:
        _loader->setOutcome(WaveformOutcome::failure);
        break;
    // Both phases clear the outcome, so going from failure back to loading does not leave the
    // failure mark up.
    case LabFeedbackPhase::ready:
    case LabFeedbackPhase::loading:
        _loader->setOutcome(std::nullopt);
        break;
    }
}

LabRetainedTrack::LabRetainedTrack(QWidget* parent) : QWidget(parent)
{
    const Track& track = MockCatalog::trackAt(kRetainedTrackPosition);
    // A track without a name or artist gives an empty text, so both getters still return a widget.
    _title = new KitText(track.name.value_or(QString()),
                         [this](const KitTheme&) { return AppThemeContext::textTheme(this).titleMedium; });
    _artist = new KitText(track.artistName.value_or(QString()),
                          [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; });
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kRetainedLineGap);
    // Equal stretches above and below centre the two lines beside the artwork.
    texts->addStretch(1);
    texts->addWidget(_title);
    texts->addWidget(_artist);
    texts->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kRetainedGap);
    row->addWidget(new AlbumArt(std::nullopt, AlbumArtSize::hero));
    row->addLayout(texts, 1);
}

} // namespace qb
