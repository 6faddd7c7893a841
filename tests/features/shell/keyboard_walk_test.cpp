// The whole window by keyboard alone: from the states a person reaches (by keys, and signing in by a click),
// Tab goes round every stop once in reading order and Shift+Tab back, and each stop shows its ring where
// nothing covers it. What brought each state about leaves the focus on a control, and on a caption button
// only when Tab took it there, at no moment on the way either.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/root/app_root.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/window/window_button_row.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_modal_entry.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/screens/auth_email_form.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "features/mail/conversation/screens/reaction_reply.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/shell/screens/shell_bar_layer.h"
#include "features/shell/screens/shell_sidebar.h"
#include "support/await_task.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/fake_updater.h"
#include "support/ui/tab_round.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/keyed_rows_base.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <functional>
#include <random>

namespace qb {
namespace {

using namespace std::chrono_literals;

QRect boxOf(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// The part a control that walks its own parts by Tab (the links of a line) has the focus on, as assistive
// technology is told: each part is a stop of its own.
QString focusedPart(QWidget* widget)
{
    QAccessibleInterface* control = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    QAccessibleInterface* part = control ? control->focusChild() : nullptr;
    return part && control->indexOfChild(part) >= 0 ? part->text(QAccessible::Name) : QString();
}

// A stop as the round meets it. A list makes its rows anew, or reuses them for other items, as it scrolls:
// there a stop is the item's key and the stop's place in its row.
struct Stop {
    QPointer<QWidget> widget;
    QString key;
    QString name;
    QString part = {};

    static Stop of(QWidget* widget)
    {
        QStringList path;
        const QString part = focusedPart(widget);
        for (QWidget* each = widget; each && each->parentWidget(); each = each->parentWidget()) {
            if (const auto* rows = qobject_cast<KeyedRowsBase*>(each->parentWidget()))
                return {widget, rows->keyHolding(each) + u'/' + path.join(u'/'), stopName(widget), part};
            // Counted among siblings of its own class: a ring laid over a field comes and goes beside it.
            QList<QWidget*> alike = each->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            alike.removeIf([each](const QWidget* sibling) { return sibling->metaObject() != each->metaObject(); });
            path.prepend(QString::fromLatin1(each->metaObject()->className()) + u'#' +
                         QString::number(alike.indexOf(each)));
        }
        return {widget, {}, stopName(widget), part};
    }
    // Still shown where it was met, showing the same item.
    bool stillShown() const { return widget && widget->isVisible() && of(widget).key == key; }
    // Not in the window's order now: a control that shows only now and then and is hidden. An item of a
    // list is always there, built or not.
    bool absent() const { return key.isEmpty() && (!widget || !widget->isVisible()); }
    // The same control, whichever of its parts.
    bool sameControl(const Stop& other) const
    {
        return key.isEmpty() && other.key.isEmpty() ? widget == other.widget : key == other.key;
    }
    bool operator==(const Stop& other) const { return sameControl(other) && part == other.part; }
};

// Where a stop stands in the window's order of panes.
enum class Pane { navigation, content, caption };

// One of the states the walk starts from, and how a person reaches it by keys.
struct WalkState {
    const char* name;
    int width;
    ShellTab::Value tab;
    std::function<void(class KeyboardWalk&)> reach;
};

class KeyboardWalk : public Shell, public ::testing::WithParamInterface<WalkState> {
public:
    using Shell::world;
    KeyboardWalk()
    {
        // Every holder, as Qt tells each change: one that holds the focus for a moment (while a page moves
        // in, or as the layout changes) takes the next Enter as much as one left holding it.
        QObject::connect(qApp, &QApplication::focusChanged, &_watch, [this](QWidget*, QWidget* now) {
            if (now && !_byTab && paneOf(now) == Pane::caption)
                _captionHolders.append(stopName(now));
        });
    }
    // One key through the window, then time for what it set moving (a scroll, a sheet) to come to rest.
    QWidget* press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        _byTab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        input.key(key, modifiers, text);
        host.time().advance(320ms);
        return QApplication::focusWidget();
    }
    void click(const QWidget* target)
    {
        _byTab = false;
        if (!target)
            return;
        input.click(target);
        host.time().advance(320ms);
    }
    // The window dragged to another width, its layout come to rest.
    void resizeTo(int width)
    {
        _byTab = false;
        widen(width);
        settle();
    }
    // In place of the shell, the whole root under the caption buttons over the mock sign-in: its guard
    // shows the sign-in page, or the shell for a session held from before.
    void openRoot(bool signedIn)
    {
        if (signedIn)
            awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
        dependencies->authGateway.set(std::make_shared<MockAuthGateway>(preferences));
        dependencies->updatesController.set(makeController<UpdatesStateController>(std::make_shared<FakeUpdater>()));
        dependencies->trackLensController.set(makeController<TrackLensController>(preferences));
        delete caption.data();
        placeUnderCaption(new AppRoot(&host));
        host.time().advance(1s);
        settle();
        shell = shownShell();
    }
    // The shell the window shows now, if it shows one.
    ShellScreen* shownShell() const
    {
        for (ShellScreen* each : host.findChildren<ShellScreen*>())
            if (each->isVisible())
                return each;
        return nullptr;
    }
    // Whether the last key the walk pressed was Tab or Shift+Tab, which may go on to the caption buttons.
    bool byTab() const { return _byTab; }
    // The caption buttons that held the focus, for however short a time, when neither Tab nor Shift+Tab
    // took it there.
    QStringList captionHolders() const { return _captionHolders; }
    QWidget& window() { return host; }
    QWidget* tab(bool forward) { return forward ? press(Qt::Key_Tab) : press(Qt::Key_Backtab, Qt::ShiftModifier); }
    // Tabs (or Shift+Tabs) on until the focus is on what `wanted` names, or fails the test.
    void tabTo(const std::function<bool(QWidget*)>& wanted, const char* what, bool forward = true)
    {
        for (int step = 0; step < 200; ++step)
            if (QWidget* focus = tab(forward); focus && wanted(focus))
                return;
        FAIL() << "Tab never reached " << what;
    }
    void tabToNamed(const QString& name, bool forward = true)
    {
        tabTo([&](QWidget* focus) { return accessibleNodeOf(&host, focus).name == name; }, qPrintable(name), forward);
    }
    // The one W the window holds.
    template <class W> W* find() const
    {
        W* found = host.findChild<W*>();
        EXPECT_TRUE(found) << "no " << W::staticMetaObject.className();
        return found;
    }
    // Russian and the dark theme, as the appearance and language pages set them.
    void relabelAndDarken()
    {
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&host, &change);
        host.theme().setTheme(AppTheme::of(Brightness::dark, visualDensityOf(AppDensity::comfortable)));
        host.time().advance(500ms);
    }
    void type(const QString& text)
    {
        _byTab = false;
        input.typeText(text);
        host.time().advance(600ms);
    }
    // The modal entry over the shell, if one is open: the keyboard stays in it.
    QWidget* modal() const
    {
        const QList<QWidget*>& entries = host.overlays().entries();
        return entries.isEmpty() ? nullptr : qobject_cast<KitModalEntry*>(entries.last());
    }
    Pane paneOf(const QWidget* stop) const
    {
        const auto in = [stop](const QWidget* part) { return part && (part == stop || part->isAncestorOf(stop)); };
        if (caption && (in(caption->leadingRow()) || in(caption->trailingRow())))
            return Pane::caption;
        if (shell && (in(&ui().sidebar()) || in(&ui().barLayer())))
            return Pane::navigation;
        return Pane::content;
    }
    // What a person sees of the stop with the focus on it, wrong or missing.
    void expectShown(QWidget* stop, const QString& where)
    {
        ASSERT_TRUE(stop) << "the focus went nowhere " << where.toStdString();
        const QString unseen = unseenBecause(stop);
        EXPECT_TRUE(unseen.isEmpty()) << stopName(stop).toStdString() << " " << unseen.toStdString() << " "
                                      << where.toStdString();
        EXPECT_TRUE(showsFocus(stop)) << stopName(stop).toStdString() << " shows no focus " << where.toStdString();
    }

private:
    bool _byTab = false;
    QStringList _captionHolders;
    QObject _watch;
};

// `later` reads before `earlier`: wholly above it in the same column, or on the same line and wholly before
// its start.
bool readsBefore(const QRect& later, const QRect& earlier)
{
    const bool sameColumn = later.left() <= earlier.right() && earlier.left() <= later.right();
    if (later.bottom() < earlier.top() && sameColumn)
        return true;
    const int overlap = std::min(later.bottom(), earlier.bottom()) - std::max(later.top(), earlier.top());
    const bool sameLine = overlap * 2 >= std::min(later.height(), earlier.height());
    return sameLine && later.right() < earlier.left();
}

TEST_P(KeyboardWalk, TabGoesRoundEveryStopOnceInReadingOrderAndShiftTabComesBack)
{
    const WalkState& state = GetParam();
    openUnderCaption(state.width, ShellTab(state.tab).index());
    host.time().advance(500ms);
    settle();
    state.reach(*this);
    if (HasFatalFailure())
        return;
    // What the last key set going (a search folding away, a row leaving, a sheet rising) comes to rest.
    host.time().advance(1500ms);
    settle();
    shell = shownShell();

    // Where the state's last step left the focus: on a control, and on a caption button only when Tab
    // went on to it; otherwise the next Enter would minimise the window.
    QWidget* left = QApplication::focusWidget();
    ASSERT_TRUE(left) << "nothing holds the focus";
    EXPECT_TRUE(paneOf(left) != Pane::caption || byTab())
        << "the focus was left on the caption's " << stopName(left).toStdString();
    EXPECT_TRUE(captionHolders().isEmpty())
        << "on the way the focus was on the caption's " << captionHolders().join(u", ").toStdString();
    QWidget* scope = modal() ? modal() : static_cast<QWidget*>(&host);
    QList<Stop> seen;
    for (QWidget* widget : seenTabStops(scope))
        seen.append(Stop::of(widget));
    ASSERT_FALSE(seen.isEmpty());

    // Round once from the stop after the focus: back at the first stop, the round is complete. Going round
    // goes back up once: from the caption buttons to the navigation, or in a modal entry from its last stop
    // to its first.
    QList<Stop> round;
    QStringList backUp;
    const Stop first = Stop::of(tab(true));
    for (Stop stop = first; round.size() < 600; stop = Stop::of(tab(true))) {
        expectShown(stop.widget, QStringLiteral("at stop %1 going round").arg(round.size()));
        if (!stop.widget)
            return;
        if (stop == first && !round.isEmpty())
            break;
        ASSERT_FALSE(round.contains(stop))
            << stopName(stop.widget).toStdString() << " " << stop.part.toStdString() << " twice in one round";
        if (!round.isEmpty()) {
            const Stop& before = round.last();
            if (before.stillShown() && paneOf(before.widget) == Pane::content && paneOf(stop.widget) == Pane::content &&
                readsBefore(boxOf(stop.widget), boxOf(before.widget)))
                backUp.append(stopName(stop.widget) + QStringLiteral(" after ") + stopName(before.widget));
        }
        round.append(stop);
    }
    EXPECT_LE(backUp.size(), modal() ? 1 : 0)
        << "read out of order: " << backUp.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(Stop::of(QApplication::focusWidget()), first) << "the round never came back";
    for (const Stop& stop : seen)
        EXPECT_TRUE(std::any_of(round.begin(), round.end(), [&](const Stop& met) { return met.sameControl(stop); }))
            << stopName(stop.widget).toStdString() << " was never reached";

    // The panes in their order: the navigation, the content, the caption buttons. The sign-in page has no
    // navigation.
    if (!modal()) {
        QList<Pane> panes;
        for (const Stop& stop : round)
            panes.append(stop.widget ? paneOf(stop.widget) : Pane::content);
        // Read from where the first pane begins, wherever in it the round began.
        const Pane firstPane = shell ? Pane::navigation : Pane::content;
        qsizetype start = -1;
        for (qsizetype i = 0; i < panes.size() && start < 0; ++i)
            if (panes[i] == firstPane && panes[(i + panes.size() - 1) % panes.size()] != firstPane)
                start = i;
        ASSERT_GE(start, 0) << "the round never reached the sidebar or the tab bar";
        EXPECT_TRUE(panes.contains(Pane::caption)) << "the round never reached the caption buttons";
        QList<Pane> fromNavigation = panes.mid(start) + panes.mid(0, start);
        EXPECT_TRUE(std::is_sorted(fromNavigation.begin(), fromNavigation.end()))
            << "the panes are not read as navigation, content, caption";
    }

    // Shift+Tab goes the same way back, past what shows only now and then (the scroll-to-top button, which
    // shows only while the list is scrolled).
    for (qsizetype i = round.size() - 1; i >= 0; --i) {
        if (round[i].absent())
            continue;
        const Stop stop = Stop::of(tab(false));
        expectShown(stop.widget, QStringLiteral("going back"));
        ASSERT_EQ(stop, round[i]) << stopName(stop.widget).toStdString() << " where the round had "
                                  << round[i].name.toStdString();
    }

    // And any mix of the two steps between neighbours of the round.
    std::mt19937 random(std::hash<std::string>()(state.name));
    qsizetype at = 0;
    for (int step = 0; step < 24; ++step) {
        const bool forward = random() % 2 == 0;
        do
            at = (at + (forward ? 1 : round.size() - 1)) % round.size();
        while (round[at].absent());
        const Stop stop = Stop::of(tab(forward));
        expectShown(stop.widget, QStringLiteral("at step %1 of the mix").arg(step));
        ASSERT_EQ(stop, round[at]) << "step " << step << (forward ? ", Tab" : ", Shift+Tab") << " reached "
                                   << stopName(stop.widget).toStdString() << " where the round had "
                                   << round[at].name.toStdString();
    }
}

// Opens a friend's conversation from the keyboard, in the pane beside the book.
void openConversation(KeyboardWalk& walk)
{
    walk.tabToNamed(QStringLiteral("Theo"));
    walk.press(Qt::Key_Return);
}

// Opens the reaction sheet of a letter in Theo's conversation from the keyboard.
void openReactionSheet(KeyboardWalk& walk)
{
    openConversation(walk);
    walk.tabToNamed(QStringLiteral("Send a track"));
    walk.tabTo(
        [](QWidget* focus) {
            for (QWidget* each = focus; each; each = each->parentWidget())
                if (qobject_cast<ReactionReply*>(each))
                    return true;
            return false;
        },
        "a reaction to a letter", false);
    walk.press(Qt::Key_Return);
}

// A reaction with its message, as a card or a sheet shows it or as the world keeps it.
struct Answer {
    std::optional<Reaction> reaction;
    std::optional<QString> message;

    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer)
{
    return out << (answer.reaction ? toName(*answer.reaction).toStdString() : "no reaction") << ", "
               << answer.message.value_or(QStringLiteral("no message")).toStdString();
}

// Writes a few words under a chosen reaction of `from`'s and sends them with Enter; then, as one who makes
// sure, Space and Enter (a second sentence begun, Enter again): neither takes back what was sent, on screen
// or in the world.
void sendAReactionMessage(KeyboardWalk& walk, const QString& from)
{
    walk.tabToNamed(QStringLiteral("Add your thoughts..."));
    // The card or the sheet the message line lies in, and the letter it answers.
    QPointer<MessageSection> line;
    QPointer<LibraryItemCard> card;
    QPointer<ReactionSheet> sheet;
    for (QWidget* each = QApplication::focusWidget(); each; each = each->parentWidget()) {
        if (auto* found = qobject_cast<MessageSection*>(each); found && !line)
            line = found;
        if (auto* found = qobject_cast<LibraryItemCard*>(each); found && !card)
            card = found;
        if (auto* found = qobject_cast<ReactionSheet*>(each); found && !sheet)
            sheet = found;
    }
    ASSERT_TRUE(line && (card || sheet)) << "the message line is in no card and no sheet";
    const QString id = card ? card->share().id : sheet->liveItem().id;
    const auto shown = [&]() -> Answer {
        if (card)
            return {card->share().reaction, card->share().reactionMessage};
        if (sheet)
            return {sheet->liveItem().reaction, sheet->liveItem().reactionMessage};
        return {};
    };
    const auto stored = [&]() -> Answer {
        for (const auto& letter : walk.world().conversation(from))
            if (letter.id == id)
                return {letter.reaction, letter.reactionMessage};
        return {};
    };
    walk.type(QStringLiteral("on repeat"));
    walk.press(Qt::Key_Return);
    const Answer sent = shown();
    ASSERT_TRUE(sent.reaction);
    ASSERT_EQ(sent.message, QStringLiteral("on repeat"));
    EXPECT_EQ(stored(), sent);
    // The keyboard stays on the line, on the Edit that took Send's place.
    EXPECT_EQ(QApplication::focusWidget(), line->editButton()) << stopName(QApplication::focusWidget()).toStdString();
    walk.press(Qt::Key_Space);
    walk.press(Qt::Key_Return);
    EXPECT_EQ(shown(), sent) << "a key after the send took it back";
    EXPECT_EQ(stored(), sent) << "a key after the send took it back in the world";
}

// Signs in on the e-mail form, the form reached and filled by keys.
void fillTheSignInForm(KeyboardWalk& walk)
{
    walk.openRoot(false);
    walk.tabToNamed(QStringLiteral("Continue with email"));
    walk.press(Qt::Key_Return);
    walk.tabToNamed(QStringLiteral("Email"));
    walk.type(QStringLiteral("nora@quillbay.test"));
    walk.tabToNamed(QStringLiteral("Password"));
    walk.type(QStringLiteral("secret-7"));
}

// Opens a page by its door, puts the focus on the page's Back and widens the window past the breakpoint. A
// profile page's Back is there only in the narrow layout, and reached backwards from the page's first stop. A
// conversation's is reached forwards: going back through the letters would leave the list scrolled from its
// latest, with the jump to it showing until the round comes down to it.
void widenFromBack(KeyboardWalk& walk, const QString& door, bool backwards = true)
{
    walk.tabToNamed(door);
    walk.press(Qt::Key_Return);
    walk.tabToNamed(QStringLiteral("Back"), !backwards);
    walk.resizeTo(1280);
}

// The account page of the signed-in root, opened by keys.
void openTheAccountPage(KeyboardWalk& walk)
{
    walk.openRoot(true);
    walk.tabToNamed(QStringLiteral("Profile"));
    walk.press(Qt::Key_Return);
    walk.tabToNamed(QStringLiteral("You"));
    walk.press(Qt::Key_Return);
}

const WalkState kStates[] = {
    {"AfterAMailSearchAndEscape", 1280, ShellTab::mail,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Search"));
         walk.press(Qt::Key_Return);
         walk.type(QStringLiteral("ma"));
         walk.press(Qt::Key_Escape);
     }},
    {"WithTheMailSearchOpenAndTextTyped", 1280, ShellTab::mail,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Search"));
         walk.press(Qt::Key_Return);
         walk.type(QStringLiteral("th"));
     }},
    {"AfterALibraryFilter", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Search or use operators: from:Alex vibe:"));
         walk.type(QStringLiteral("from:Nora"));
     }},
    {"AfterARowLeaves", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Search or use operators: from:Alex vibe:"));
         walk.type(QStringLiteral("from:Nora"));
         walk.tabToNamed(QStringLiteral("More"));
         walk.press(Qt::Key_Return);
         walk.tabToNamed(QStringLiteral("Archive"));
         walk.press(Qt::Key_Return);
     }},
    {"WithTheReactionSheetOpenByKey", 1280, ShellTab::mail, openReactionSheet},
    {"OnADetailPage", 1280, ShellTab::mail, openConversation},
    {"InANarrowWindow", 500, ShellTab::mail, [](KeyboardWalk&) {}},
    {"AfterALanguageAndThemeChange", 1280, ShellTab::mail, [](KeyboardWalk& walk) { walk.relabelAndDarken(); }},
    {"AfterTabFromTheNewArrivalsPill", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         // Every visit to the library brings arrivals, which the pill counts over the feed; Tab goes on from
         // the pill to the newest of them, at the top, where they join the feed.
         walk.tabToNamed(QStringLiteral("Mail"));
         walk.press(Qt::Key_Return);
         walk.tabToNamed(QStringLiteral("Library"));
         walk.press(Qt::Key_Return);
         walk.tabTo([](QWidget* focus) { return qobject_cast<NewArrivalsPill*>(focus->parentWidget()); },
                    "the new-arrivals pill");
         walk.press(Qt::Key_Tab);
     }},
    {"JustAfterSignInByEnter", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         fillTheSignInForm(walk);
         walk.press(Qt::Key_Return);
     }},
    {"JustAfterSignInByClick", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         fillTheSignInForm(walk);
         walk.click(walk.find<AuthEmailForm>()->submitButton());
     }},
    {"AfterSignOut", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         openTheAccountPage(walk);
         walk.tabToNamed(QStringLiteral("Sign out"));
         walk.press(Qt::Key_Return);
         walk.tabToNamed(QStringLiteral("Sign out"));
         walk.press(Qt::Key_Return);
     }},
    {"AfterNarrowingAcrossTheBreakpoint", 1280, ShellTab::mail,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Invite"));
         walk.resizeTo(500);
     }},
    {"AfterWideningAcrossTheBreakpoint", 500, ShellTab::profile,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Blocked"));
         walk.press(Qt::Key_Return);
         walk.tabToNamed(QStringLiteral("Unblock Lena"));
         walk.resizeTo(1280);
     }},
    {"AfterWideningWithTheFocusOnBlockedsBack", 500, ShellTab::profile,
     [](KeyboardWalk& walk) { widenFromBack(walk, QStringLiteral("Blocked")); }},
    {"AfterWideningWithTheFocusOnAppearancesBack", 500, ShellTab::profile,
     [](KeyboardWalk& walk) { widenFromBack(walk, QStringLiteral("Appearance")); }},
    {"AfterWideningAndNarrowingWithTheFocusOnBack", 500, ShellTab::profile,
     [](KeyboardWalk& walk) {
         widenFromBack(walk, QStringLiteral("Blocked"));
         walk.resizeTo(500);
     }},
    {"AfterWideningWithTheFocusOnAConversationsBack", 500, ShellTab::mail,
     [](KeyboardWalk& walk) { widenFromBack(walk, QStringLiteral("Theo"), false); }},
    {"AfterWideningAndNarrowingWithTheFocusOnAConversationsBack", 500, ShellTab::mail,
     [](KeyboardWalk& walk) {
         widenFromBack(walk, QStringLiteral("Theo"), false);
         walk.resizeTo(500);
     }},
    {"AfterAReactionMessageSentFromACard", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         walk.tabToNamed(QStringLiteral("Search or use operators: from:Alex vibe:"));
         walk.type(QStringLiteral("from:Nora"));
         sendAReactionMessage(walk, QStringLiteral("user-nora"));
     }},
    {"AfterAReactionMessageSentFromTheSheet", 1280, ShellTab::mail,
     [](KeyboardWalk& walk) {
         openReactionSheet(walk);
         // A reaction not chosen yet: choosing the chosen one takes it back.
         walk.tabTo(
             [&](QWidget* focus) {
                 const AccessibleNode node = accessibleNodeOf(&walk.window(), focus);
                 return node.state.selectable && !node.state.selected;
             },
             "a reaction not chosen");
         walk.press(Qt::Key_Return);
         sendAReactionMessage(walk, QStringLiteral("user-theo"));
     }},
    {"AfterTheDisplayNameIsSavedWithEnter", 1280, ShellTab::library,
     [](KeyboardWalk& walk) {
         openTheAccountPage(walk);
         walk.tabToNamed(QStringLiteral("Display name, You"));
         walk.press(Qt::Key_Return);
         walk.type(QStringLiteral(" Two"));
         walk.press(Qt::Key_Return);
     }},
};

INSTANTIATE_TEST_SUITE_P(States, KeyboardWalk, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<WalkState>& info) { return info.param.name; });

} // namespace
} // namespace qb
