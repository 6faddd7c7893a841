// The mail book's rows in a test host: what they say in both languages, how they mark pins and news,
// and how assistive technology and the keyboard meet them.
#include "book_rows.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/worker_pool.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "features/mail/screens/correspondent_avatar.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/event_line.h"
#include "features/mail/screens/fresh_dot_badge.h"
#include "features/mail/screens/mail_list_row.h"
#include "features/mail/screens/self_row.h"
#include "platform/network_image_loader.h"
#include "support/qt_printers.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/navigation/page_hero.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Builds an event from only the parts a case cares about. What is left out stays empty, which is
// how the tests reach the wordings without a title, a media kind or a reaction.
CorrespondentEvent eventOf(CorrespondentEventKind kind, std::optional<QString> mediaName = std::nullopt,
                           std::optional<MediaKind> mediaKind = std::nullopt,
                           std::optional<Reaction> reaction = std::nullopt)
{
    return {
        .kind = kind, .mediaName = std::move(mediaName), .mediaKind = mediaKind, .reaction = reaction, .timestamp = {}};
}

// Puts rows into one column of a test host. Each helper that adds a row or changes the language
// flushes the host before it returns, so a test can read texts and geometry at once.
class MailRows : public ::testing::Test {
protected:
    MailRows() { column->setLayout(new QVBoxLayout); }

    // Returns the row with its own type, so callers reach its members without a cast. The layout
    // makes the column its parent, so a row that isn't deleted by the test goes with the column.
    template <class Row> Row* add(Row* row)
    {
        column->layout()->addWidget(row);
        host.time().flush();
        return row;
    }
    CorrespondentRow* friendRowView(const Correspondent& correspondent, bool fresh = false, bool selected = false)
    {
        return add(new CorrespondentRow({.correspondent = correspondent,
                                         .selected = selected,
                                         .onOpen = [this](const Correspondent& c) { opened.append(c.id); },
                                         .fresh = fresh}));
    }
    // Swaps the localizations under rows that already exist, so they have to retranslate
    // themselves. Text read before the flush could still be in the previous language.
    void speak(QLocale::Language language)
    {
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
        host.time().flush();
    }
    const ColorScheme& scheme() const { return host.theme().theme()->colorScheme; }

    TestHost host{QSize(480, 640)};
    // Declared after `host`, because its initializer calls `host.place`. Both are ready before the
    // constructor body gives the column its layout.
    QWidget* column = host.place(new QWidget);
    // Ids in the order the rows were opened, repeats included, so that two openings of one row can
    // be told from one.
    QStringList opened;
};

// Every kind of last event, in both languages, alone and with 1, 3 and 21 letters still unanswered.
TEST_F(MailRows, TheEventLineSaysWhatHappenedLastAndHowManyLettersWait)
{
    enum class Glyph { none, reply, reaction };
    struct Case {
        std::optional<CorrespondentEvent> event;
        bool fresh;
        const char* english;
        const char* russian;
        Glyph glyph;
    };
    using K = CorrespondentEventKind;
    const QString song = QStringLiteral("Juniper Vale");
    // Freshness alters the wording only where there is no event: true gives "You are now friends",
    // false "No music exchanged yet". A reply without a media kind reads as a track, a reaction
    // event without a reaction shows no glyph, and `joined` ignores a title.
    const QList<Case> cases{
        {std::nullopt, true, "You are now friends", "Теперь вы друзья", Glyph::none},
        {std::nullopt, false, "No music exchanged yet", "Между вами ещё нет музыки", Glyph::none},
        {eventOf(K::sentYouTrack, {}, MediaKind::album), false, "New album", "Новый альбом", Glyph::none},
        {eventOf(K::sentYouTrack, {}, MediaKind::track), true, "New track", "Новый трек", Glyph::none},
        {eventOf(K::sentYouTrack), false, "New track", "Новый трек", Glyph::none},
        {eventOf(K::sentYouTrack, song, MediaKind::album), true, "Sent you Juniper Vale", "Новый трек: Juniper Vale",
         Glyph::none},
        {eventOf(K::repliedWithTrack, {}, MediaKind::album), false, "Replied with an album", "Ответ альбомом",
         Glyph::reply},
        {eventOf(K::repliedWithTrack), true, "Replied with a track", "Ответ треком", Glyph::reply},
        {eventOf(K::repliedWithTrack, song, MediaKind::album), false, "Replied with an album to Juniper Vale",
         "Ответ альбомом на Juniper Vale", Glyph::reply},
        {eventOf(K::repliedWithTrack, song, MediaKind::track), true, "Replied with a track to Juniper Vale",
         "Ответ треком на Juniper Vale", Glyph::reply},
        {eventOf(K::reacted, {}, {}, Reaction::fire), true, "New reaction", "Новая реакция", Glyph::reaction},
        {eventOf(K::reacted), false, "New reaction", "Новая реакция", Glyph::none},
        {eventOf(K::reacted, song, {}, Reaction::good), false, "Reacted to Juniper Vale", "Реакция на Juniper Vale",
         Glyph::reaction},
        {eventOf(K::joined), true, "You are now friends", "Теперь вы друзья", Glyph::none},
        {eventOf(K::joined, song), false, "You are now friends", "Теперь вы друзья", Glyph::none},
    };
    // Zero adds nothing, not even the separator. In Russian 1 and 21 take the singular plural
    // category and 3 the "few" one, while in English 21 is plural; the wording must come out the
    // same for all of them.
    const struct {
        qint64 count;
        const char* english;
        const char* russian;
    } waiting[]{{0, "", ""},
                {1, " · 1 unanswered", " · 1 без ответа"},
                {3, " · 3 unanswered", " · 3 без ответа"},
                {21, " · 21 unanswered", " · 21 без ответа"}};

    Correspondent person = friendRow("ada", "Ada", "ada", 1);
    // One line serves all 15 events with 4 counts each, 60 combinations, so `setCorrespondent`
    // also has to clear the text and glyph of the combination before.
    auto* line = add(new EventLine(person, false));
    for (const Case& c : cases) {
        for (const auto& w : waiting) {
            person.lastEvent = c.event;
            person.waitingCount = w.count;
            line->setCorrespondent(person, c.fresh);
            const QString english = QString::fromUtf8(c.english) + QString::fromUtf8(w.english);
            speak(QLocale::English);
            EXPECT_EQ(line->text()->text(), english);
            // Only the language changes here; the correspondent isn't set again, so the line must
            // rebuild its text from what it already holds.
            speak(QLocale::Russian);
            EXPECT_EQ(line->text()->text(), QString::fromUtf8(c.russian) + QString::fromUtf8(w.russian))
                << english.toStdString();
            EXPECT_EQ(line->replyGlyph()->isVisibleTo(line), c.glyph == Glyph::reply) << english.toStdString();
            EXPECT_EQ(line->reactionGlyph()->isVisibleTo(line), c.glyph == Glyph::reaction) << english.toStdString();
            // The text starts after the glyph and 6 px, or at the start.
            EXPECT_EQ(line->text()->x(), c.glyph == Glyph::none ? 0 : EventLine::glyphSize + 6)
                << english.toStdString();
        }
    }
}

// The ring that Tab gives a row follows the row's rounded shape: on the top edge, not in the corner.
TEST_F(MailRows, ARowReachedByTabShowsARoundedRing)
{
    auto* bo = friendRowView(friendRow("bo", "", "bo", 2));
    TappableArea* area = bo->row()->area();
    // Qt gives keyboard focus only within the active window, so without this the area might never
    // count as focused.
    QApplication::setActiveWindow(&host);
    // Drops any focus the area already has, so that it arrives anew, and after a key.
    area->clearFocus();
    focusAfterAKey(area);
    ASSERT_TRUE(area->showsFocusOutline());
    const QImage shot = host.grab().toImage();
    const QColor ring = KitThemeScope::maybeOf(area)->focusOutlineStyle.color;
    // The middle of the top edge lies on the ring whatever the corner radius. `rgb()` leaves alpha
    // out of the comparison.
    EXPECT_EQ(shot.pixelColor(area->mapTo(&host, QPoint(area->width() / 2, 0))).rgb(), ring.rgb());
    // A square ring would colour this corner pixel too; a rounded one curves away from it.
    EXPECT_NE(shot.pixelColor(area->mapTo(&host, QPoint(0, 0))).rgb(), ring.rgb());
    // With the variable unset or empty nothing is written. Otherwise the row is saved with 8 px
    // around it, and the result of the save has no effect on the test.
    if (const QByteArray folder = qgetenv("QB_SCREENSHOTS"); !folder.isEmpty())
        shot.copy(QRect(bo->mapTo(&host, QPoint()), bo->size()).adjusted(-8, -8, 8, 8))
            .save(QString::fromLocal8Bit(folder) + QStringLiteral("/mail-row-focus.png"));
}

TEST_F(MailRows, TheTitleAndInitialFallBackToTheUsernameThenToAQuestionMark)
{
    struct Case {
        const char* name;
        const char* username;
        const char* title;
        const char* initial;
    };
    // The family emoji is five code points held together by zero-width joiners, so an initial cut
    // by character would break it; it has to be taken as one grapheme. The last case shows that
    // upper-casing works beyond ASCII, "ё" becoming "Ё".
    const Case cases[]{
        {"", "theo", "theo", "T"},
        {"", "", "", "?"},
        {"👩‍👩‍👧 Family", "fam", "👩‍👩‍👧 Family", "👩‍👩‍👧"},
        {"ёлка", "yolka", "ёлка", "Ё"},
    };
    for (const Case& c : cases) {
        Correspondent person = friendRow("p", "", "", 1);
        person.name = QString::fromUtf8(c.name);
        person.username = QString::fromUtf8(c.username);
        auto* row = friendRowView(person);
        EXPECT_EQ(row->row()->titleView()->text(), QString::fromUtf8(c.title)) << c.username;
        EXPECT_EQ(row->avatar()->avatar()->avatar()->initials(), QString::fromUtf8(c.initial)) << c.username;
        // Removed at once, so each case is checked with its own row alone in the column.
        delete row;
    }
}

// The pin stands between the title and the stamp, never on the user's own row; a fresh row's dot sits
// 2 px beyond its avatar's top end corner and its summary is one weight heavier.
TEST_F(MailRows, PinsAndNewsAreMarkedWhereTheyBelong)
{
    // The long name makes the title compete for width, so the gaps below are tested where the
    // title would otherwise run into the pin.
    Correspondent pinnedOne = friendRow("p", "Pinned Person With A Rather Long Name", "p", 1);
    pinnedOne.isPinned = true;
    auto* pinned = friendRowView(pinnedOne);
    MailListRow* row = pinned->row();
    ASSERT_TRUE(row->pinView()->isVisibleTo(row));
    ASSERT_TRUE(row->stampView()->isVisibleTo(row));
    EXPECT_LE(row->titleView()->geometry().right() + 8, row->pinView()->x());
    // `QRect::right()` is the last pixel inside, one less than the edge, hence the + 1. A pin at x
    // 100 and 16 wide has right() 115, so the stamp must start at 115 + 1 + 8 = 124.
    EXPECT_EQ(row->pinView()->geometry().right() + 1 + 8, row->stampView()->x());
    EXPECT_EQ(row->stampView()->geometry().right() + 1, row->width() - MailListRow::inset);

    // The flag is set on purpose: the own row has to hide the pin even when the data says pinned.
    Correspondent self = selfRow();
    self.isPinned = true;
    auto* own = add(new SelfRow({.correspondent = self, .fresh = true}));
    EXPECT_FALSE(own->pinView()->isVisibleTo(own));
    EXPECT_EQ(own->titleView()->text(), "You");
    EXPECT_EQ(own->summary()->text(), "Tracks to yourself");

    auto* calm = friendRowView(friendRow("c", "Calm", "c", 1), false);
    auto* fresh = friendRowView(friendRow("f", "Fresh", "f", 1), true);
    EXPECT_FALSE(calm->avatar()->badge()->dot()->isVisibleTo(calm));
    StatusDot* dot = fresh->avatar()->badge()->dot();
    ASSERT_TRUE(dot->isVisibleTo(fresh));
    const UserAvatar* avatar = fresh->avatar()->avatar();
    // Both rectangles are mapped into the row's coordinates, because positions within different
    // parents can't be compared.
    const QRect face(avatar->mapTo(fresh, QPoint(0, 0)), avatar->size());
    const QRect mark(dot->mapTo(fresh, QPoint(0, 0)), dot->size());
    EXPECT_EQ(mark.top(), face.top() - 2);
    // Both sides use `right()`, so its missing pixel cancels out and the difference is exactly the
    // 2 px overhang.
    EXPECT_EQ(mark.right(), face.right() + 2);
    // The dot lies over the avatar's corner, and a click there must still reach what is beneath
    // it.
    EXPECT_TRUE(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GT(fresh->eventLine()->text()->resolvedStyle()->font().weight(),
              calm->eventLine()->text()->resolvedStyle()->font().weight());
    EXPECT_GT(own->summary()->resolvedStyle()->font().weight(),
              calm->eventLine()->text()->resolvedStyle()->font().weight());
}

// A fresh reaction takes the primary colour; any other glyph the on-surface-variant one.
TEST_F(MailRows, AFreshReactionGlyphIsDrawnInThePrimaryColour)
{
    Correspondent person = friendRow("r", "Rae", "rae", 1);
    person.lastEvent = eventOf(CorrespondentEventKind::reacted, QStringLiteral("Song"), {}, Reaction::good);
    // Counts exact matches only. Antialiased edge pixels are blends and don't count, so a glyph in
    // another colour gives 0, while a primary one needs just a single solid pixel.
    const auto primaryPixels = [this](QWidget* glyph) {
        const QImage image = glyph->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == scheme().primary ? 1 : 0;
        return count;
    };
    auto* fresh = friendRowView(person, true);
    ReactionIcon* glyph = fresh->eventLine()->reactionGlyph();
    ASSERT_TRUE(glyph->isVisibleTo(fresh));
    // The painter's colour shows what was chosen, and the pixel count that it is really what gets
    // drawn.
    EXPECT_EQ(glyph->painter().color, scheme().primary);
    EXPECT_GT(primaryPixels(glyph), 0);

    auto* calm = friendRowView(person, false);
    EXPECT_EQ(calm->eventLine()->reactionGlyph()->painter().color, *scheme().onSurfaceVariant);
    EXPECT_EQ(primaryPixels(calm->eventLine()->reactionGlyph()), 0);
}

// A picture on this machine, readable and decodable, is still not one the avatar may show.
TEST_F(MailRows, AnAvatarAtAFileAddressIsNeverLoaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.png"));
    QImage face(QSize(64, 64), QImage::Format_ARGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(path));
    NetworkImageLoader network(host.time());
    // Installed before the row is made, so that a request from the avatar would meet the real
    // loader. Declared after `network`, so the override ends before the loader it refers to.
    ServiceOverride<ImageLoader> installed(network);
    Correspondent local = friendRow("l", "Local", "l", 1);
    local.avatarUrl = QUrl::fromLocalFile(path).toString();
    auto* row = friendRowView(local);
    // Long enough for a local reply and its decode to come back, had it been asked for.
    for (int round = 0; round < 3; ++round) {
        // A reply, its decode and the delivery can each wait for the one before, so the clock and
        // the workers take turns over several rounds; a single pass might end before an image had
        // a chance to show.
        host.time().advance(100ms);
        workerPool().waitForDone();
    }
    host.time().flush();
    // The initial has to be there as well: a refused address falls back to the letter and doesn't
    // leave the avatar blank.
    EXPECT_FALSE(row->avatar()->avatar()->avatar()->showsImage());
    EXPECT_EQ(row->avatar()->avatar()->avatar()->initials(), "L");
}

// Tab reaches the rows in reading order; each is a button named by its title, described by the rest of
// the row in reading order and selected with its row, with nothing inside it of its own; Enter and Space
// open it.
TEST_F(MailRows, RowsAreButtonsTheKeyboardReachesAndOpens)
{
    Correspondent self = selfRow();
    auto* own =
        add(new SelfRow({.correspondent = self, .onOpen = [this](const Correspondent& c) { opened.append(c.id); }}));
    Correspondent adaRow = friendRow("ada", "Ada", "ada", 1);
    adaRow.lastEvent =
        eventOf(CorrespondentEventKind::sentYouTrack, QStringLiteral("Golden Hour Parade"), MediaKind::track);
    adaRow.waitingCount = 1;
    adaRow.isPinned = true;
    auto* ada = friendRowView(adaRow, true, true);
    auto* bo = friendRowView(friendRow("bo", "", "bo", 2));
    WindowInput input(&host);
    // With nothing focused, the first Tab starts from the beginning and should land on the first
    // row.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();

    // The stamp's text is read from the row, as it isn't fixed here. In the description the parts
    // are joined by commas, so the line's " · 1 unanswered" becomes ", 1 unanswered", followed by
    // the stamp, "pinned" and "new" where they apply.
    const struct {
        TappableArea* area;
        QString name;
        QString description;
        bool selected;
        QWidget* row;
        QString id;
    } rows[]{{own->area(), "You", "Tracks to yourself", false, own, "me"},
             {ada->row()->area(), "Ada",
              "Sent you Golden Hour Parade, 1 unanswered, " + ada->row()->stampView()->text() + ", pinned, new", true,
              ada, "ada"},
             {bo->row()->area(), "bo", "No music exchanged yet, " + bo->row()->stampView()->text(), false, bo, "bo"}};
    for (const auto& row : rows) {
        // Exactly one Tab for each row: a further tab stop inside a row would take the focus and
        // fail the next round.
        input.key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), row.area) << row.name.toStdString();
        const AccessibleNode node = accessibleNodeOf(&host, row.area);
        EXPECT_EQ(node.role, QAccessible::Button) << row.name.toStdString();
        EXPECT_EQ(node.name, row.name);
        EXPECT_EQ(node.description, row.description);
        EXPECT_EQ(bool(node.state.selected), row.selected) << row.name.toStdString();
        // The row speaks as one: no avatar, dot or text of its own.
        QStringList inside;
        // Gathers the class names of shown nodes below the tappable area, so a failure says which
        // widget speaks for itself. The area is left out, being the one node that should.
        for (const AccessibleNode& each : shownAccessibleNodes(row.row)) {
            if (each.object && each.object != row.area && row.area->isAncestorOf(qobject_cast<QWidget*>(each.object)))
                inside.append(QString::fromLatin1(each.object->metaObject()->className()));
        }
        EXPECT_EQ(inside, QStringList()) << row.name.toStdString();

        // Emptied for each row, so the two ids expected below are one from Enter and one from
        // Space, and a key that opened twice or not at all would show.
        opened.clear();
        input.key(Qt::Key_Return);
        input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(opened, QStringList({row.id, row.id}));
    }
}

} // namespace
} // namespace qb
