#pragma once

#include "features/mail/models/conversation_item.h"

#include <QColor>
#include <QWidget>

namespace qb {

class AlbumArt;
class AppLocalizations;
class KitText;
class MediaOpenGesture;
class VibeMark;

// A letter's track: the artwork, which opens the letter's own media, beside the vibe and the send time
// over the title (two lines) and the subtitle (one), all of the media as the lens shows it.
class TrackLine : public QWidget {
    Q_OBJECT
public:
    TrackLine(const ConversationItem& letter, const Media& shown, const QColor& bubble, const AppLocalizations& texts,
              const QLocale& locale, QWidget* parent = nullptr);

    MediaOpenGesture* gesture() const { return _gesture; }
    AlbumArt* art() const { return _art; }
    VibeMark* vibe() const { return _vibe; }
    KitText* timeText() const { return _time; }
    KitText* titleText() const { return _title; }
    KitText* subtitleText() const { return _subtitle; }

    // The bubble's fill, on which the vibe mark draws its glyph.
    void setBubble(const QColor& bubble);

    QSize sizeHint() const override;

private:
    AlbumArt* _art;
    MediaOpenGesture* _gesture;
    VibeMark* _vibe = nullptr;
    KitText* _dot = nullptr;
    KitText* _time;
    KitText* _title;
    KitText* _subtitle;
};

} // namespace qb
