#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/library_auto_archive.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace qb {

class ChoiceTile;
class KitText;

// How long a reacted track stays in the library before it leaves for the archive: manually, after a
// day, a week or a month. A choice shows at once and is written to the profile; a failed write brings
// the previous choice back with a toast.
class LibraryArchiveContent : public SettingsBody {
    Q_OBJECT
public:
    explicit LibraryArchiveContent(QWidget* parent = nullptr);

    // In the order manual, day, week, month.
    const QList<ChoiceTile*>& tiles() const { return _tiles; }
    std::optional<LibraryAutoArchive> pending() const { return _pending; }
    bool busy() const { return _busy; }

private:
    // The pending choice, else the profile's.
    std::optional<LibraryAutoArchive> _chosen() const;
    void _select(LibraryAutoArchive preset);
    static QCoro::Task<> _write(QPointer<LibraryArchiveContent> self, std::shared_ptr<ProfileStateController> profile,
                                LibraryAutoArchive preset);
    void apply();

    std::optional<LibraryAutoArchive> _pending;
    bool _busy = false;
    QList<ChoiceTile*> _tiles;
    KitText* _explanation;
    ScopeLink<ProfileScope> _profile;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
