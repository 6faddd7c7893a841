/*
 * Builds one track row and reports the width it wants. The constructor creates the texts and the
 * artwork, then nests three layouts: artwork beside a column, whose first line holds the vibe and
 * the time. Setting those layouts on the widget also makes it the parent of what they hold. Later,
 * only the vibe mark's colour changes through setBubble; other letter data needs a new widget.
 */
#include "features/mail/conversation/screens/track_line.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "desktop_kit/kit_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kTrackGap = 12;
constexpr int kTrackLineGap = 2;

} // namespace

// The initialisers run in the header's declaration order, so _art must stay declared before
// _gesture, which wraps it.
TrackLine::TrackLine(const ConversationItem& letter, const Media& shown, const QColor& bubble,
                     const AppLocalizations& texts, const QLocale& locale, QWidget* parent)
    : QWidget(parent), _art(new AlbumArt(shown.artworkUrl(), AlbumArtSize::row)),
      _gesture(new MediaOpenGesture(letter.media, _art)),
      _time(themedText(formatSkeleton(letter.timestamp.toLocal().toDateTime(), DateSkeleton::Hm, locale),
                       &AppThemeContext::textMuted, &TextTheme::labelSmall)),
      _title(new KitText(MediaDisplay::title(shown, texts))),
      _subtitle(new KitText(MediaDisplay::subtitle(shown, texts)))
{
    const QString shownName = MediaDisplay::title(shown, texts);
    _gesture->setOptions({.semanticLabel = shownName});
    _title->setWrapping(true, 2);
    // The style callbacks run after the constructor returns, so they copy shown instead of keeping
    // the reference.
    _title->setStyle(
        [this, shown](const KitTheme&) { return MediaDisplay::titleStyle(shown, this, &TextTheme::titleMedium); });
    _subtitle->setStyle(
        [this, shown](const KitTheme&) { return MediaDisplay::subtitleStyle(shown, this, &TextTheme::bodySmall); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTrackGap);
    row->addWidget(_gesture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* info = new QHBoxLayout;
    info->setSpacing(0);
    // _vibe and _dot are created together or both stay null, so testing _vibe alone is enough
    // elsewhere.
    if (letter.vibe) {
        _vibe = new VibeMark(letter.vibe, bubble);
        info->addWidget(_vibe);
        _dot = themedText(QStringLiteral(" · "), &AppThemeContext::textMuted, &TextTheme::labelSmall);
        info->addWidget(_dot);
    }
    info->addWidget(_time);
    info->addStretch();
    column->addLayout(info);
    column->addSpacing(kTrackLineGap);
    column->addWidget(_title);
    column->addSpacing(kTrackLineGap);
    column->addWidget(_subtitle);
    // Takes the spare height, keeping the texts at the top beside taller artwork.
    column->addStretch();
    row->addLayout(column, 1);
}

void TrackLine::setBubble(const QColor& bubble)
{
    if (_vibe)
        _vibe->setColor(bubble);
}

QSize TrackLine::sizeHint() const
{
    // One line of each text, so the bubble can be as narrow as its words allow.
    int info = _time->sizeHint().width();
    if (_vibe)
        info += _vibe->sizeHint().width() + _dot->sizeHint().width();
    const int texts = std::max({info, _title->sizeHint().width(), _subtitle->sizeHint().width()});
    // With artwork 48 wide and texts of 60, 140 and 90, the width is 48 + 12 + 140 = 200. The
    // height comes from the layout.
    return QSize(_gesture->sizeHint().width() + kTrackGap + texts, QWidget::sizeHint().height());
}

} // namespace qb
