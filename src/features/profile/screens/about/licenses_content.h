#pragma once

#include "core/app/config/license_registry.h"
#include "core/app/config/oss_license_group.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "toolkit/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class KitText;
class StatePhaseView;
class TappableArea;

// One package of the licences list: its name, the number of its licences when more than one, and a
// chevron. The whole row is one button named by what it shows; Enter or Space opens it as a click does.
class LicenseRow : public QWidget {
    Q_OBJECT
public:
    LicenseRow(OssLicenseGroup group, std::function<void()> onTap, QWidget* parent = nullptr);

    const OssLicenseGroup& group() const { return _group; }
    TappableArea* area() const { return _area; }
    // The count shown, or none for a single licence.
    std::optional<QString> count() const;

private:
    void relabel(const AppLocalizations& texts);

    OssLicenseGroup _group;
    KitText* _name;
    KitText* _count;
    TappableArea* _area;
    ScopeLink<AppLocalizationsScope> _texts;
};

// The licences of everything the application carries, one row per package. Read once when the page
// first stands in the tree, and again only through the error state's retry; an empty registry is a
// failure too.
class LicensesContent : public QWidget {
    Q_OBJECT
public:
    explicit LicensesContent(const LicenseRegistry& registry = LicenseRegistry::shared(), QWidget* parent = nullptr);

    StatePhaseView* phases() const { return _phases; }
    QList<LicenseRow*> rows() const;

protected:
    bool event(QEvent* event) override;

private:
    QWidget* makeList();
    void load();
    void open(const OssLicenseGroup& group);

    const LicenseRegistry& _registry;
    QList<OssLicenseGroup> _groups;
    StatePhaseView* _phases = nullptr;
    QPointer<KitText> _intro;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
