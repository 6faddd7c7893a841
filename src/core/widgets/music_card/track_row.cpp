/*
 * Lays out artwork or a loader beside a title and subtitle, and wraps the whole in a tap area that
 * fills the widget. The busy flag is read only in the constructor, where it decides both the
 * leading widget and whether a tap does anything. Afterwards setSubtitle changes the second line
 * in place.
 */
#include "core/widgets/music_card/track_row.h"

#include "core/app/theme/app_theme_context.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace qb {

namespace {

constexpr qreal kLoaderSize = 20;

} // namespace

TrackRow::TrackRow(Content content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _content(std::move(content)),
      _title(new KitText(_content.title,
                         [this](const KitTheme&) {
                             // The style is looked up inside a callback that receives the theme,
                             // so a fallback style is not frozen at construction.
                             return _content.titleStyle.value_or(AppThemeContext::textTheme(this).labelLarge);
                         })),
      _subtitle(new KitText(_content.subtitle,
                            [this](const KitTheme&) {
                                return _content.subtitleStyle.value_or(AppThemeContext::textMuted(this).labelMedium);
                            })),
      _area(nullptr)
{
    auto* body = new QWidget;
    // The row stretches across its width; the tap area would otherwise centre it at its natural size.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(12);
    if (_content.busy) {
        const int side = qCeil(albumArtSide(AlbumArtSize::row));
        auto* box = new QWidget;
        // The box has the side of the row artwork, so the texts start at the same x whether the
        // row is busy or not. The loader is centred in it by hand: a side of 48 would give an
        // offset of (48 - 20) / 2 = 14.
        box->setFixedSize(side, side);
        _loader = new WaveformLoader(kLoaderSize, box);
        const int offset = qRound((side - kLoaderSize) / 2);
        _loader->setGeometry(offset, offset, qCeil(kLoaderSize), qCeil(kLoaderSize));
        row->addWidget(box);
    } else {
        _art = new AlbumArt(_content.artworkUrl, AlbumArtSize::row);
        row->addWidget(_art);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addStretch();
    column->addWidget(_title);
    column->addWidget(_subtitle);
    column->addStretch();
    row->addLayout(column, 1);

    // Stays empty for a busy row or a missing onTap, so no haptic click is promised for a tap that
    // does nothing.
    std::function<void()> tap;
    if (!_content.busy && onTap) {
        tap = [onTap] {
            spawnDetached(HapticFeedbackHelper::selectionClick(), QStringLiteral("selection click"));
            onTap();
        };
    }
    _area = new TappableArea(std::move(tap), body, 16, std::nullopt, false, this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_area);
}

void TrackRow::setSubtitle(const QString& subtitle)
{
    if (subtitle == _content.subtitle)
        return;
    _content.subtitle = subtitle;
    _subtitle->setText(subtitle);
}

} // namespace qb
