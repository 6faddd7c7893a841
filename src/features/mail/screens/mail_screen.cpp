/*
 * Configures the general space host for mail: its navigator, the stored width of the book's pane,
 * the page shown beside the book and the avatar flights.
 */
#include "features/mail/screens/mail_screen.h"

#include "features/shell/screens/space_screens.h"
#include "toolkit/navigation/page_hero_flights.h"

namespace qb {

namespace {

SpaceObservers heroFlights()
{
    // The host gets a bare pointer as observer, so the release callback carries the same pointer
    // and is what deletes it.
    auto* flights = new PageHeroFlights;
    return {.observers = {flights}, .release = [flights] { delete flights; }};
}

} // namespace

MailScreen::MailScreen(SpaceNavigator& space, PageFactory* factory, QWidget* parent)
    : SpaceProjectionHost({.navigator = &space,
                           .masterWidthKey = QString::fromLatin1(SpaceScreens::mailMasterWidthKey),
                           .detailRoot = SpaceScreens::mailPlaceholderPage(),
                           .factory = factory,
                           .createObservers = heroFlights},
                          parent)
{
}

PagePtr MailScreen::rootPage()
{
    return SpaceScreens::rootPage(ShellTab::mail);
}

} // namespace qb
