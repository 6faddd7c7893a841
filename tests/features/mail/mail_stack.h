#pragma once

#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/utils/controllers/controller_base.h"
#include "features/mail/state/items_by_id.h"
#include "support/mock/mock_stack.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <memory>
#include <stdexcept>

namespace qb {

// MockStack for the mail controllers: the REST client as they hold it, and the states they publish.
class MailStack : public MockStack {
protected:
    // The stack's client, which outlives every controller of a test.
    std::shared_ptr<LarkMoorAPI> sharedApi() { return {std::shared_ptr<void>(), &api}; }

    // Runs what is already posted (a detached report that could still send).
    static void drain()
    {
        QEventLoop loop;
        for (int i = 0; i < 20; ++i)
            loop.processEvents(QEventLoop::AllEvents);
    }

    inline static const QString kBook = QStringLiteral("/api/mail/v2/correspondents");
    inline static const QString kTheo = QStringLiteral("user-theo"); // friend 2 of the lived world
};

// Every state a controller published, in order, while the trail lives.
template <class C> class StateTrail {
public:
    using State = std::decay_t<decltype(std::declval<const C&>().state())>;

    explicit StateTrail(const C& controller)
    {
        QObject::connect(&controller, &ControllerBase::stateChanged, &_receiver,
                         [this, &controller] { _states.append(controller.state()); });
    }

    const QList<State>& states() const { return _states; }
    int count() const { return int(_states.size()); }
    void clear() { _states.clear(); }

private:
    QObject _receiver;
    QList<State> _states;
};

} // namespace qb
