#pragma once

#include "core/utils/notifiers/value_notifier.h"
#include "toolkit/scope.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

namespace qb {

class MorphFlight;
class MorphTag;

// The root of the morph engine, placed once around the window content: the registry of tags by id, the
// live flight of each tag, and the flights that ended but whose controllers skins may still be reading.
class MorphScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphScope";

    explicit MorphScope(QWidget* host);
    // Aborts every live flight and disposes of every ended one.
    ~MorphScope() override;

    // Throws ScopeError without a scope at or above `from`.
    static MorphScope& of(const QWidget* from);
    static MorphScope* maybeOf(const QWidget* from);

    // Tags under one id stack: the latest registered wins, and unregistering it falls back to the one
    // registered before it that is still there.
    void registerTag(const QString& id, MorphTag* tag);
    void unregisterTag(const QString& id, MorphTag* tag);
    // Moves the flight of `tag` filed under `oldId` to the tag's current id.
    void retagFlight(const QString& oldId, MorphTag* tag);
    // Throws std::logic_error when no tag is registered under `id`.
    MorphTag& tagOf(const QString& id) const;
    MorphTag* maybeTagOf(const QString& id) const;

    // The flight under `id` while its tag is active under this scope; none otherwise (the entry stays).
    std::shared_ptr<MorphFlight> liveFlightOf(const QString& id) const;
    // Files a new flight under its tag's id, makes it the last launched one and disposes of the ended ones.
    void adoptFlight(const std::shared_ptr<MorphFlight>& flight);
    // Takes an ended flight off the map; its controller is disposed of at the end of this turn unless it
    // is still the last launched flight.
    void retireFlight(MorphFlight* flight);

    const ValueNotifier<std::shared_ptr<MorphFlight>>& lastLaunched() const { return _lastLaunched; }
    const QList<std::shared_ptr<MorphFlight>>& retired() const { return _retired; }
    std::shared_ptr<MorphFlight> flightFiledUnder(const QString& id) const { return _flights.value(id); }

Q_SIGNALS:
    // A tag registered or left.
    void tagsChanged();

private:
    void disposeRetired();

    QHash<QString, QList<QPointer<MorphTag>>> _tags;
    QHash<QString, std::shared_ptr<MorphFlight>> _flights;
    QList<std::shared_ptr<MorphFlight>> _retired;
    ValueNotifier<std::shared_ptr<MorphFlight>> _lastLaunched{nullptr};
    bool _disposing = false;
};

} // namespace qb
