#pragma once

#include "core/app/theme/text_theme.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class AlbumArt;
class KitText;
class TappableArea;
class WaveformLoader;

// The compact media row: the row-size artwork (or, while busy, a 20 px loader in its place), then the
// title over the subtitle, each one line with an ellipsis; the whole row taps with a selection click,
// except while busy.
class TrackRow : public QWidget {
    Q_OBJECT
public:
    struct Content {
        std::optional<QString> artworkUrl = {};
        QString title = {};
        QString subtitle = {};
        std::optional<TextStyle> titleStyle = {};    // the label-large style when none
        std::optional<TextStyle> subtitleStyle = {}; // the muted label-medium style when none
        bool busy = false;
    };

    TrackRow(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

    TappableArea* area() const { return _area; }
    WaveformLoader* loader() const { return _loader; }
    AlbumArt* art() const { return _art; }
    KitText* titleText() const { return _title; }
    KitText* subtitleText() const { return _subtitle; }
    // A line below the title that changes in place (an age): the row, and its focus, stay.
    void setSubtitle(const QString& subtitle);

private:
    Content _content;
    AlbumArt* _art = nullptr;
    WaveformLoader* _loader = nullptr;
    KitText* _title;
    KitText* _subtitle;
    TappableArea* _area;
};

} // namespace qb
