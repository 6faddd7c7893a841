// The pages of the app by route name: what a builder is given and what a name nobody added builds.
#include "core/app/router/page_registry.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

PagePtr named(const QString& name)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = name});
}

TEST(PageRegistry, BuildsAPageByItsNameFromTheRequestGiven)
{
    PageRegistry pages;
    const AdaptivePage* seenPage = nullptr;
    QWidget* seenHost = nullptr;
    pages.add(QStringLiteral("conversation"), [&](const PageRequest& request) {
        seenPage = &request.page;
        seenHost = request.host;
        return new QWidget;
    });
    QWidget host;
    const PagePtr conversation = named(QStringLiteral("conversation"));

    const std::unique_ptr<QWidget> built(pages.build({.page = *conversation, .host = &host}));
    EXPECT_TRUE(built);
    EXPECT_EQ(seenPage, conversation.get());
    EXPECT_EQ(seenHost, &host);
    EXPECT_TRUE(pages.contains(QStringLiteral("conversation")));

    // A name nobody added builds nothing, so the factory shows its stand-in; names are exact.
    for (const QString& name : {QStringLiteral("about"), QStringLiteral("Conversation"), QString()}) {
        const PagePtr other = named(name);
        EXPECT_EQ(pages.build({.page = *other}), nullptr) << name.toStdString();
        EXPECT_FALSE(pages.contains(name)) << name.toStdString();
    }
}

TEST(PageRegistry, ASecondBuilderForOneNameIsRefusedAndTheFirstKept)
{
    PageRegistry pages;
    pages.add(QStringLiteral("shell"), [](const PageRequest&) { return new QWidget; });
    EXPECT_THROW(pages.add(QStringLiteral("shell"), [](const PageRequest&) { return nullptr; }), std::logic_error);

    const PagePtr shell = named(QStringLiteral("shell"));
    const std::unique_ptr<QWidget> built(pages.build({.page = *shell}));
    EXPECT_TRUE(built);
}

} // namespace
} // namespace qb
