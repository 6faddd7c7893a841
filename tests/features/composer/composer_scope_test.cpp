/*
 * Checks how widgets find the composer's controller through its scope and what becomes of them
 * when the scope goes. A lookup climbs from a widget to its ancestors and, where another tree
 * begins, continues from the widget registered as its opener. A `ScopeLink` binds at its first
 * `get()`, reports changes from then on and yields null once the scope is destroyed.
 */
#include "composer_stack.h"
#include "features/composer/scope/composer_scope.h"
#include "support/signal_counter.h"

#include <QCoreApplication>
#include <QWidget>

namespace qb {
namespace {

class ComposerScopes : public ComposerStack {
protected:
    ComposerScope* place(QWidget* host, const ComposerIntent& intent = ComposerIntent::blank())
    {
        auto* scope = new ComposerScope(host, intent, sharedApi(), store);
        // The controller is shared, so it can outlive the scope; it is handed over here to be
        // closed when the test ends.
        closeAtTheEnd(std::static_pointer_cast<ComposerStateController>(scope->controller().shared_from_this()));
        return scope;
    }
};

TEST_F(ComposerScopes, StartsItsControllerAndASheetItOpensReachesTheSameOne)
{
    QWidget sheet;
    auto* body = new QWidget(&sheet);
    auto* scope = place(&sheet);
    // Creating the scope has already started the load, with no further call from the test.
    EXPECT_EQ(ComposerScope::stateOf(body).stateType, StateType::loading);
    until([&] { return ComposerScope::stateOf(body).stateType == StateType::success; });

    // A sheet stacked over the composer lives in another tree, and looks up through the widget that opened it.
    QWidget overlay;
    auto* card = new QWidget(&overlay);
    Scope::setOpener(&overlay, body);
    EXPECT_EQ(&ComposerScope::scopeControllerOf(card), scope);

    int cardStates = 0;
    int controllerOnly = 0;
    ScopeLink<ComposerScope> states(card, &ComposerScope::stateChanged, [&](ComposerScope&) { ++cardStates; });
    ScopeLink<ComposerScope> controllers(body, &ComposerScope::controllerChanged,
                                         [&](ComposerScope&) { ++controllerOnly; });
    states.get();
    controllers.get();

    ComposerScope::scopeControllerOf(card).toggleSelf();
    scope->setNote(QStringLiteral("both see it"));
    EXPECT_TRUE(ComposerScope::stateOf(body).selfSelected);
    EXPECT_EQ(ComposerScope::stateOf(card).note, "both see it");
    // The new values can be read at once, but the count is still the 1 from binding the link.
    EXPECT_EQ(cardStates, 1);
    // Both changes came in one turn: the card applies them once, at its end.
    QCoreApplication::processEvents();
    EXPECT_EQ(cardStates, 2);
    // Changes of state do not reach a link that follows the controller, so it too stays at its
    // first call.
    EXPECT_EQ(controllerOnly, 1);

    // Held so that the controller can still be asked whether it was disposed after its scope is
    // deleted.
    const auto controller = scope->controller().shared_from_this();
    delete scope;
    EXPECT_TRUE(controller->isDisposed());
    EXPECT_EQ(maybeScopeOf<ComposerScope>(card), nullptr);
    EXPECT_EQ(states.get(), nullptr);
}

TEST_F(ComposerScopes, AViewWithoutAComposerAboveItFailsNamingTheScope)
{
    QWidget orphan;
    try {
        ComposerScope::stateOf(&orphan);
        // Reached only if the lookup did not throw.
        ADD_FAILURE() << "no scope";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No ComposerScope widget ancestor found."));
    }
}

TEST_F(ComposerScopes, LateAnswersAfterTheScopeIsGoneNotifyNobody)
{
    delays.hold = true;
    auto sheet = std::make_unique<QWidget>();
    auto* scope = place(sheet.get());
    QWidget overlay;
    Scope::setOpener(&overlay, sheet.get());
    int overlayStates = 0;
    ScopeLink<ComposerScope> link(&overlay, &ComposerScope::stateChanged, [&](ComposerScope&) { ++overlayStates; });
    // The link has to be bound before the sheet goes, or an unchanged count would prove nothing.
    ASSERT_EQ(link.get(), scope);
    until([&] { return delays.pending().size() >= 3; });
    const int before = overlayStates;

    const std::weak_ptr<ControllerBase> controller = scope->controller().weak_from_this();
    sheet.reset();
    delays.hold = false;
    delays.endAll();
    // Either outcome means that the late answers are through: the controller is gone, or it has
    // finished loading with nobody listening.
    until([&] {
        const auto alive = std::static_pointer_cast<ComposerStateController>(controller.lock());
        return !alive || alive->state().stateType == StateType::success;
    });
    EXPECT_EQ(overlayStates, before);
    EXPECT_EQ(link.get(), nullptr);
}

} // namespace
} // namespace qb
