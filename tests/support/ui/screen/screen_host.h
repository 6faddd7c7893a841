#pragma once

#include "core/app/links/link_intake.h"
#include "core/di/dependencies.h"
#include "support/mock/mock_stack.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"

#include <QPointer>
#include <memory>

namespace qb {

// A screen test's world: the application's stack over the scripted mock back end, the container a
// screen reads (published on the host, filled with that stack), the test host with everything the
// application frame gives, and input sent through its window. A screen test makes no scope of its own:
//   open(new MailScreen(…)); input.click(row);
class ScreenHost : public MockStack {
protected:
    ScreenHost();
    void TearDown() override;

    // Places `screen` as the view under test and lets what it started end.
    template <class W> W* open(W* screen)
    {
        placeScreen(screen);
        return screen;
    }
    // The loads the scopes started have ended and the views show them.
    void settle();

    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    std::shared_ptr<LinkIntake> links = std::make_shared<LinkIntake>();
    TestHost host;
    WindowInput input{&host};

private:
    void placeScreen(QWidget* screen);

    QPointer<QWidget> _screen;
};

} // namespace qb
