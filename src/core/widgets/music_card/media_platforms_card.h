#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"
#include "core/data/models/media.h"
#include "core/data/models/platform.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace qb {

class SheetCardHeader;

// The "Open in" sheet: every platform of the catalogue that has the media, the user's primary one
// first and marked, the others by catalogue order; choosing one opens the media there and, when that
// worked, closes every stacked sheet. The catalogue is read when the sheet opens and again on Retry.
class MediaPlatformsCard : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        Media media;
        std::function<void()> onOpened;
        std::optional<QString> target; // the primary platform id, read once by the opener
        std::function<QCoro::Task<QList<Platform>>()> readCatalogue;
        Language language = Language::en;
    };

    explicit MediaPlatformsCard(Setup setup, QWidget* parent = nullptr);

    // The platforms of `catalogue` that have a link for `media`: `target` first, then by order.
    static QList<Platform> _openable(const QList<Platform>& catalogue, const Media& media,
                                     const std::optional<QString>& target);
    // What the tile of `platform` says under its name: the link's own name when it differs from the
    // media's and, for a track, the link's duration; none without parts or without a named link.
    static std::optional<QString> _versionOf(const Media& media, const Platform& platform);

    // The view under the header now: loading, the tiles, the empty text or the notice.
    QWidget* body() const { return _body; }
    void _retry();

private:
    [[nodiscard]] static QCoro::Task<> _read(QPointer<MediaPlatformsCard> self, int generation,
                                             std::function<QCoro::Task<QList<Platform>>()> readCatalogue);
    void showCatalogue(const std::optional<QList<Platform>>& catalogue);
    void setBody(QWidget* body);
    void restyle();
    [[nodiscard]] static QCoro::Task<> _select(QPointer<MediaPlatformsCard> self, Platform platform);

    Setup _setup;
    QVBoxLayout* _column;
    SheetCardHeader* _header;
    QWidget* _body = nullptr;
    QLabel* _mutedText = nullptr; // the empty text or the notice's message, while shown
    int _generation = 0;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
