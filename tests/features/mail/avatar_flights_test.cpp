// A book row's avatar flying into a page header and back, between the pages of a navigator.
#include "book_rows.h"
#include "core/utils/soft_assert.h"
#include "features/mail/conversation/screens/conversation_hero_tag.h"
#include "features/mail/screens/correspondent_avatar.h"
#include "features/mail/screens/correspondent_row.h"
#include "support/log_capture.h"
#include "support/ui/test_host.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/hero_flight.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/navigation/page_hero.h"
#include "toolkit/navigation/page_hero_flights.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// "book": a friend's row; "header": that friend's avatar at the top end of a header; "other": someone
// else's.
class BookPages : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override
    {
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        if (page.name() == QLatin1String("book")) {
            column->addSpacing(200);
            column->addWidget(new CorrespondentRow({.correspondent = friendRow("ada", "Ada", "ada", 1)}));
        } else {
            auto* face = new QWidget;
            face->setFixedSize(32, 32);
            const char* id = page.name() == QLatin1String("header") ? "ada" : "bo";
            column->addWidget(new PageHero(conversationHeroTag(QString::fromLatin1(id)), face), 0, Qt::AlignRight);
        }
        column->addStretch();
        return widget;
    }
};

class AvatarFlights : public ::testing::Test {
protected:
    AvatarFlights()
    {
        navigator = host.place(new AppNavigatorWidget(
            {.navigation = {.pages = {std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = "book"})}},
             .factory = &pages,
             .observers = {&flights}}));
        host.time().flush();
    }
    ~AvatarFlights() override
    {
        delete navigator.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void push(const char* name)
    {
        navigator->navigator().change([name](Pages list) {
            list.append(std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QString::fromLatin1(name)}));
            return list;
        });
    }
    PageHero* heroOn(int index) const
    {
        return PageHero::heroesOf((*navigator->navigator().pages()).at(index)->widget())
            .value(conversationHeroTag("ada"));
    }
    QRectF placeOf(const PageHero* hero) const
    {
        const QPoint at = hero->mapTo(hero->window(), QPoint(0, 0));
        return QRectF(host.overlays().mapFrom(host.overlays().window(), at), hero->size());
    }

    TestHost host{QSize(480, 640)};
    BookPages pages;
    PageHeroFlights flights;
    QPointer<AppNavigatorWidget> navigator;
};

TEST_F(AvatarFlights, AvatarFliesFromTheRowToTheHeaderAndBack)
{
    PageHero* row = heroOn(0);
    ASSERT_TRUE(row);
    const QRectF rowPlace = placeOf(row);
    push("header");
    ASSERT_EQ(flights.flights().size(), 1);
    HeroFlight* flight = flights.flights().first();
    PageHero* header = heroOn(1);
    EXPECT_EQ(flight->place(), rowPlace);
    EXPECT_TRUE(row->flying() && header->flying());
    EXPECT_FALSE(row->child()->isVisibleTo(row) || header->child()->isVisibleTo(header));

    host.time().advance(200ms);
    const QRectF headerPlace = placeOf(header);
    const QRectF midway = flight->place();
    EXPECT_GT(midway.x(), rowPlace.x());
    EXPECT_LT(midway.x(), headerPlace.x());
    EXPECT_LT(midway.y(), rowPlace.y());
    EXPECT_EQ(flights.flights().size(), 1);

    host.time().advance(1000ms);
    EXPECT_TRUE(flights.flights().isEmpty());
    EXPECT_FALSE(row->flying() || header->flying());
    EXPECT_TRUE(row->child()->isVisibleTo(row) && header->child()->isVisibleTo(header));
    EXPECT_TRUE(host.overlays().entries().isEmpty());

    navigator->navigator().pop();
    ASSERT_EQ(flights.flights().size(), 1);
    EXPECT_EQ(flights.flights().first()->place(), headerPlace);
    host.time().advance(1200ms);
    EXPECT_TRUE(flights.flights().isEmpty());
    EXPECT_TRUE(row->child()->isVisibleTo(row));
}

TEST_F(AvatarFlights, NothingFliesWithoutAPartnerOrUnderReducedMotion)
{
    push("other");
    EXPECT_TRUE(flights.flights().isEmpty());
    navigator->navigator().pop();
    host.time().advance(1000ms);

    host.motion().setDisableAnimations(true);
    push("header");
    EXPECT_TRUE(flights.flights().isEmpty());
    EXPECT_FALSE(heroOn(0)->flying());
    EXPECT_TRUE(host.overlays().entries().isEmpty());
}

TEST_F(AvatarFlights, ClosingThePagesMidFlightEndsItQuietly)
{
    push("header");
    host.time().advance(100ms);
    ASSERT_EQ(flights.flights().size(), 1);
    delete navigator.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.time().advance(1000ms);
    EXPECT_TRUE(flights.flights().isEmpty());
    EXPECT_TRUE(host.overlays().entries().isEmpty());
}

// Loud in every test program, optimised or not; a shipped app reports it and keeps the first hero.
TEST_F(AvatarFlights, ATagTwiceOnOnePageIsAFault)
{
    QWidget page;
    auto* first = new PageHero(QStringLiteral("same"), new QWidget, &page);
    new PageHero(QStringLiteral("same"), new QWidget, &page);
    EXPECT_THROW(PageHero::heroesOf(&page), std::logic_error);

    setSoftAssertsThrow(false);
    LogCapture log;
    const QHash<QString, PageHero*> heroes = PageHero::heroesOf(&page);
    setSoftAssertsThrow(true);
    EXPECT_EQ(heroes, (QHash<QString, PageHero*>{{QStringLiteral("same"), first}}));
    EXPECT_EQ(log.lines(LogLevel::error),
              QStringList{QStringLiteral(
                  "PageHero | There are multiple heroes that share the same tag within a subtree: same")});
}

} // namespace
} // namespace qb
