#include "core/app/root/world_root.h"

#include "core/app/root/app_root.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"

namespace qb {

WorldRoot::WorldRoot(QWidget* parent) : QWidget(parent), _scenario(DependencyInherited::of(parent).scenario())
{
    if (_scenario) {
        _key = _scenario->value();
        connect(_scenario.get(), &Notifier::changed, this, &WorldRoot::followScenario);
    }
    mount();
}

void WorldRoot::followScenario()
{
    if (_scenario->value() == _key)
        return;
    _key = _scenario->value();
    // The old root may be running the very call that switched scenarios (a button of the debug group):
    // it is hidden now and goes once that call has returned.
    _root->hide();
    _root->deleteLater();
    mount();
}

void WorldRoot::mount()
{
    _root = new AppRoot(this);
    _root->setGeometry(rect());
    _root->show();
}

void WorldRoot::resizeEvent(QResizeEvent*)
{
    _root->setGeometry(rect());
}

} // namespace qb
