/*
 * Covers the container of application services from three sides: its write-once fields, its text
 * form, and how a widget finds it. The fields throw StateError when read too early or set twice,
 * and the tests compare the message, which names the field. The widget test installs the container
 * at a root and looks it up from there, from a descendant and from an unrelated widget.
 */
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "http_middleware/token_storage.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Returns the error's message, or a fixed text when nothing was thrown, so a missing throw shows
// up as a plain mismatch in EXPECT_EQ. Exceptions of other types pass through and fail the test.
QString stateErrorOf(const std::function<void()>& use)
{
    try {
        use();
    } catch (const StateError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no StateError");
}

TEST(Dependencies, EachFieldIsSetOnceAndReadOnlyAfterwards)
{
    Dependencies dependencies;
    EXPECT_EQ(stateErrorOf([&] { dependencies.api(); }), QStringLiteral("Field 'api' has not been initialized."));
    EXPECT_EQ(stateErrorOf([&] { dependencies.environment(); }),
              QStringLiteral("Field 'environment' has not been initialized."));

    dependencies.environment.set(AppEnvironment::mock);
    // Null counts as a value: after this the field reads as null without throwing, and a second
    // set is refused like any other.
    dependencies.scenario.set(nullptr);
    EXPECT_EQ(dependencies.environment(), AppEnvironment::mock);
    EXPECT_EQ(dependencies.scenario(), nullptr);
    EXPECT_EQ(stateErrorOf([&] { dependencies.environment.set(AppEnvironment::production); }),
              QStringLiteral("Field 'environment' has already been initialized."));
    EXPECT_EQ(stateErrorOf([&] { dependencies.scenario.set(nullptr); }),
              QStringLiteral("Field 'scenario' has already been initialized."));
    // The refused set to production must leave the first value in place.
    EXPECT_EQ(dependencies.environment(), AppEnvironment::mock);

    // The chrome controller comes with the container.
    EXPECT_NE(dependencies.windowChrome, nullptr);
}

TEST(Dependencies, TextFormNamesItsServicesButNeverTheToken)
{
    Dependencies dependencies;
    EXPECT_EQ(dependencies.toString(),
              QStringLiteral("Dependencies{localStorage: unset, tokenStorage: unset, httpFactory: unset, api: unset, "
                             "themeController: unset, localeController: unset}"));

    dependencies.localStorage.set(std::make_shared<MemoryPreferences>());
    auto tokens = std::make_shared<TokenStorage>();
    dependencies.tokenStorage.set(tokens);
    // The token arrives after the storage was put in the container, so the text form has to ask
    // the storage when it is called. It shows "(set)" and not the token itself.
    tokens->setAccessToken(QStringLiteral("bearer-secret"));
    const QString text = dependencies.toString();
    EXPECT_EQ(text, QStringLiteral("Dependencies{localStorage: MemoryPreferences, tokenStorage: TokenStorage(set), "
                                   "httpFactory: unset, api: unset, themeController: unset, localeController: unset}"));
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
}

TEST(DependencyInherited, PublishesTheContainerToEveryViewBelow)
{
    auto dependencies = std::make_shared<Dependencies>();
    QWidget root;
    // Two levels below the root, and created before the container is installed, so the lookup may
    // depend neither on direct parenthood nor on the order of creation.
    auto* inner = new QWidget(new QWidget(&root));
    new DependencyInherited(&root, dependencies);
    EXPECT_EQ(&DependencyInherited::of(inner), dependencies.get());
    EXPECT_EQ(&DependencyInherited::of(&root), dependencies.get());

    QWidget outside;
    try {
        DependencyInherited::of(&outside);
        // Reached only if the lookup returned without throwing.
        ADD_FAILURE() << "no ScopeError";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No DependencyScope widget ancestor found."));
    }
}

} // namespace
} // namespace qb
