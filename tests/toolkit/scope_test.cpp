#include "toolkit/scope.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {

class LastfmScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "lastfm";
    explicit LastfmScope(QWidget* host) : Scope(host, scopeName) {}
    void ping() { Q_EMIT stateChanged(); }
Q_SIGNALS:
    void stateChanged();
};

class TrackLensScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "track lens";
    explicit TrackLensScope(QWidget* host) : Scope(host, scopeName) {}
};

class LibraryScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

TEST(Scope, FindsTheNearestScopeStartingAtTheWidgetItself)
{
    QWidget root;
    auto* outer = new LastfmScope(&root);
    auto* middle = new QWidget(&root);
    auto* inner = new LastfmScope(middle);
    auto* leaf = new QWidget(middle);
    EXPECT_EQ(maybeScopeOf<LastfmScope>(leaf), inner);
    EXPECT_EQ(maybeScopeOf<LastfmScope>(middle), inner);
    EXPECT_EQ(maybeScopeOf<LastfmScope>(&root), outer);
    EXPECT_EQ(&scopeOf<LastfmScope>(leaf), inner);
    EXPECT_EQ(maybeScopeOf<TrackLensScope>(leaf), nullptr);
    EXPECT_STREQ(inner->name(), "lastfm");
    EXPECT_EQ(inner->host(), middle);
}

TEST(Scope, AMissingScopeThrowsTheScopeErrorNamingTheAskingView)
{
    QWidget app;
    app.setObjectName(QStringLiteral("app"));
    auto* screen = new LibraryScreen(&app);
    try {
        scopeOf<LastfmScope>(screen);
        FAIL() << "no error";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No LastfmScope widget ancestor found."));
        EXPECT_EQ(error.toString(),
                  QStringLiteral("No LastfmScope widget ancestor found.\n"
                                 "LibraryScreen widgets require a LastfmScope widget ancestor.\n"
                                 "The specific widget that could not find a LastfmScope ancestor was:\n"
                                 "  LibraryScreen\n"
                                 "The ownership chain for the affected widget is: "
                                 "\"LibraryScreen \u2190 QWidget#app\""));
        EXPECT_EQ(QString::fromStdString(error.what()), error.toString());
    }
    // Only the first character changes case.
    EXPECT_THROW(
        {
            try {
                scopeOf<TrackLensScope>(screen);
            } catch (const ScopeError& error) {
                EXPECT_EQ(error.summary(), QStringLiteral("No Track lensScope widget ancestor found."));
                throw;
            }
        },
        ScopeError);
    // A fault, not a failure that handlers of ordinary errors would swallow.
    static_assert(std::is_base_of_v<std::logic_error, ScopeError>);
}

TEST(ScopeLink, FollowsTheOwnerToAnotherScopeAndHearsTheAspect)
{
    QWidget a;
    QWidget b;
    auto* scopeA = new LastfmScope(&a);
    auto* scopeB = new LastfmScope(&b);
    auto* view = new QWidget(&a);
    QList<LastfmScope*> calls;
    ScopeLink<LastfmScope> link(view, &LastfmScope::stateChanged, [&](LastfmScope& s) { calls.append(&s); });

    // Reading resolves without calling back.
    EXPECT_EQ(link.get(), scopeA);
    EXPECT_TRUE(calls.isEmpty());
    scopeA->ping();
    EXPECT_EQ(calls, QList<LastfmScope*>{scopeA});

    // Moving to another parent re-resolves, reconnects and calls back once.
    view->setParent(&b);
    EXPECT_EQ(link.get(), scopeB);
    EXPECT_EQ(calls, (QList<LastfmScope*>{scopeA, scopeB}));
    scopeA->ping();
    EXPECT_EQ(calls.size(), 2);
    scopeB->ping();
    EXPECT_EQ(calls.last(), scopeB);

    // The scope going away leaves the link empty, not dangling.
    delete scopeB;
    EXPECT_EQ(link.get(), nullptr);
}

TEST(ScopeLink, ResolvesWhenTheOwnerIsPolished)
{
    QWidget host;
    auto* scope = new LastfmScope(&host);
    QWidget* view = new QWidget;
    int calls = 0;
    ScopeLink<LastfmScope> link(view, &LastfmScope::stateChanged, [&](LastfmScope&) { ++calls; });
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(view); // reparents: one call
    EXPECT_EQ(calls, 1);
    view->ensurePolished(); // same scope: no second call
    EXPECT_EQ(calls, 1);
    scope->ping();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace qb

#include "scope_test.moc"
