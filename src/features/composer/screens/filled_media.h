#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/media.h"
#include "features/composer/scope/composer_scope.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace qb {

class AlbumArt;
class KitIcon;
class KitIconButton;
class KitText;

// The card of the media chosen in the composer: the hero artwork over its own light, the title (two
// lines at most) over the subtitle with the source platform's name, and at the end a retry for a failed
// resolution, then the lock of a locked media or the button that clears it.
class FilledMedia : public QWidget {
    Q_OBJECT
public:
    FilledMedia(Media media, bool locked, std::function<void()> onClear, QWidget* parent = nullptr);

    AlbumArt* art() const { return _art; }
    KitText* title() const { return _title; }
    KitText* subtitle() const { return _subtitle; }
    KitIconButton* retryButton() const { return _retry; }
    KitIconButton* clearButton() const { return _clear; }
    KitIcon* lock() const { return _lock; }

private:
    void refresh();

    Media _media;
    QHash<QString, QString> _platformNames;
    AlbumArt* _art;
    KitText* _title;
    KitText* _subtitle;
    KitIconButton* _retry = nullptr;
    KitIconButton* _clear = nullptr;
    KitIcon* _lock = nullptr;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
