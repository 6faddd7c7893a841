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
        closeAtTheEnd(std::static_pointer_cast<ComposerStateController>(scope->controller().shared_from_this()));
        return scope;
    }
};

TEST_F(ComposerScopes, StartsItsControllerAndABridgeElsewhereReachesTheSameOne)
{
    QWidget sheet;
    auto* body = new QWidget(&sheet);
    auto* scope = place(&sheet);
    EXPECT_EQ(ComposerScope::stateOf(body).stateType, StateType::loading);
    until([&] { return ComposerScope::stateOf(body).stateType == StateType::success; });

    // A sheet stacked over the composer lives in another tree.
    QWidget overlay;
    auto* card = new QWidget(&overlay);
    ComposerScope& bridged = ComposerScope::bridge(body, &overlay);
    EXPECT_EQ(&ComposerScope::controllerOf(card), &ComposerScope::controllerOf(body));
    EXPECT_EQ(&ComposerScope::scopeControllerOf(card), &bridged);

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
    EXPECT_EQ(cardStates, 1);
    // Both changes came in one turn: the card applies them once, at its end.
    QCoreApplication::processEvents();
    EXPECT_EQ(cardStates, 2);
    EXPECT_EQ(controllerOnly, 1);

    // The bridge leaves the controller to the composer's own scope.
    const auto controller = scope->controller().shared_from_this();
    delete scope;
    EXPECT_TRUE(controller->isDisposed());
    EXPECT_EQ(&ComposerScope::controllerOf(card), controller.get());
}

TEST_F(ComposerScopes, AViewWithoutAComposerAboveItFailsNamingTheScope)
{
    QWidget orphan;
    try {
        ComposerScope::stateOf(&orphan);
        ADD_FAILURE() << "no scope";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No ComposerScope widget ancestor found."));
    }
    EXPECT_THROW(ComposerScope::bridge(&orphan, &orphan), ScopeError);
}

TEST_F(ComposerScopes, LateAnswersAfterTheScopeIsGoneNotifyNobody)
{
    delays.hold = true;
    auto sheet = std::make_unique<QWidget>();
    auto* scope = place(sheet.get());
    QWidget overlay;
    ComposerScope& bridged = ComposerScope::bridge(sheet.get(), &overlay);
    testing::SignalCounter bridgedStates(&bridged, &ComposerScope::stateChanged);
    until([&] { return delays.pending().size() >= 3; });

    const std::weak_ptr<ControllerBase> controller = scope->controller().weak_from_this();
    sheet.reset();
    delays.hold = false;
    delays.endAll();
    until([&] {
        const auto alive = std::static_pointer_cast<ComposerStateController>(controller.lock());
        return !alive || alive->state().stateType == StateType::success;
    });
    EXPECT_EQ(bridgedStates.count(), 0);
    EXPECT_EQ(bridged.state().stateType, StateType::loading);
}

} // namespace
} // namespace qb
