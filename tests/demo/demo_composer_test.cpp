// The composer sheet in the running application, opened with the shell's Send: finding a track, filling
// the letter, the recipients and the send, the new person's invite, and the cards of links that are not
// ready, not recognised or refused.
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_catalog_rows.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/logging/log.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "core/widgets/widget_texts.h"
#include "demo/demo_app.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_texts.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/toast_view.h"
#include "features/composer/composer_texts.h"
#include "features/composer/data/composer_draft.h"
#include "features/composer/data/composer_drafts.h"
#include "features/composer/models/composer_intent.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/composer/screens/duplicate_note.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/letter_body.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/library_picker_card.h"
#include "features/composer/screens/recipient_row.h"
#include "features/composer/screens/recipients_card.h"
#include "features/composer/screens/track_shelf.h"
#include "features/composer/screens/vibe_zone.h"
#include "features/shell/shell_texts.h"
#include "main/launch/launch_texts.h"
#include "toolkit/scroll/scroll_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMutex>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qb::demo {
namespace {

struct ComposerLook {
    DemoSettings settings;
    Language language;
};

void PrintTo(const ComposerLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

// What the mock back end answered, in order ("GET /library/v2/shares"): its own debug lines.
class BackendAnswers final : public LogSink {
public:
    void write(const LogRecord& record) override
    {
        static const QString prefix = QStringLiteral("[MockBackend] ");
        if (!record.message.startsWith(prefix))
            return;
        const QMutexLocker lock(&_mutex);
        _lines.append(record.message.mid(prefix.size()).section(QStringLiteral(" -> "), 0, 0));
    }
    LogLevel minimumLevel() const override { return LogLevel::debug; }
    QStringList lines() const
    {
        const QMutexLocker lock(&_mutex);
        return _lines;
    }

private:
    mutable QMutex _mutex;
    QStringList _lines;
};

QString linkOf(const Track& track)
{
    return track.links.first().url;
}

class DemoComposerCase : public ::testing::TestWithParam<ComposerLook> {
protected:
    void TearDown() override
    {
        if (HasFailure() && app)
            app->shot(QStringLiteral("composer-failure"));
        app.reset();
        Log::removeSink(answers);
        QGuiApplication::clipboard()->clear();
    }

    // Starts the application over `scenario`'s world and waits for the shell.
    void start(MockScenario scenario = MockScenario::lived)
    {
        DemoSettings settings = GetParam().settings;
        settings.scenario = scenario;
        app = std::make_unique<DemoApp>(settings);
        Log::addSink(answers);
        ASSERT_TRUE(app->start(QSize(1280, 800)));
        ASSERT_TRUE(app->idle([&] { return control(&window(), ShellTexts::send(language)); }));
        ASSERT_TRUE(app->activate()) << "the window is not active";
    }
    // The shell's Send opens the empty letter.
    void compose()
    {
        click(control(&window(), ShellTexts::send(language)));
        ASSERT_TRUE(app->idle([&] { return letter() && input(); })) << "no composer";
    }

    QWidget& window() const { return app->window(); }
    QWidget* control(const QWidget* root, const QString& name, QAccessible::Role role = QAccessible::Button) const
    {
        return findControl(root, role, name);
    }
    LetterBody* letter() const { return findShown<LetterBody>(&window()); }
    QWidget* input() const
    {
        return control(&window(), ComposerTexts::findATrack(language), QAccessible::EditableText);
    }
    FilledMedia* card() const { return findShown<FilledMedia>(&window()); }
    RecipientsCard* recipients() const { return findShown<RecipientsCard>(&window()); }
    bool cardTitled(const QString& title) const { return card() && card()->title()->text() == title; }

    // Types into the letter's input, as keys.
    void type(const QString& text)
    {
        click(input());
        QTest::keyClicks(input(), text);
    }
    void clearInput()
    {
        QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input(), Qt::Key_Backspace);
        ASSERT_TRUE(app->idle([&] { return letter()->shelf()->door()->isVisible(); }));
    }
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        click(control(&window(), ComposerTexts::pasteFromClipboard(language)));
    }
    // Clears the chosen media with the card's button.
    void clearCard()
    {
        click(control(card(), KitTexts::clear(language)));
        ASSERT_TRUE(app->idle([&] { return !card() && input(); }));
    }
    // The shelf's rows whose title begins with `title`, in the order shown.
    QList<TrackRow*> shelfRows(const QString& title) const
    {
        QList<TrackRow*> rows;
        if (const TrackShelf* shelf = findShown<TrackShelf>(&window())) {
            for (TrackRow* row : shelf->rows()) {
                if (row->isVisible() && row->titleText()->text().startsWith(title))
                    rows.append(row);
            }
        }
        return rows;
    }
    // Types the title of catalogue track `position` and picks its row from the shelf.
    void pickTrack(int position)
    {
        const Track& track = MockCatalog::trackAt(position);
        type(*track.name);
        ASSERT_TRUE(app->idle([&] { return !shelfRows(*track.name).isEmpty(); }))
            << "no hit for " << track.name->toStdString();
        click(shelfRows(*track.name).last()->area());
    }
    // Picks catalogue track `position` and gives the letter a vibe and a note.
    void fillLetter(int position, bool settle = true)
    {
        ASSERT_NO_FATAL_FAILURE(pickTrack(position));
        ASSERT_TRUE(app->idle([&] { return cardTitled(*MockCatalog::trackAt(position).name); })) << "no card";
        auto* vibes = findShown<VibeZone>(&window());
        ASSERT_TRUE(vibes);
        click(vibes->picker()->selector()->slotBox(int(Vibe::tenderness)));
        ASSERT_TRUE(app->idle([&] { return vibes->picker()->selected() == Vibe::tenderness; }));
        QWidget* note = control(&window(), ComposerTexts::noteHint(language), QAccessible::EditableText);
        ASSERT_TRUE(note);
        click(note);
        // Key by key, with each key's text: the test's key table knows no Cyrillic letters.
        const QString text = language == Language::ru ? QStringLiteral("Под дождь, на повторе")
                                                      : QStringLiteral("For the rainy walk home");
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        if (settle) {
            ASSERT_TRUE(app->idle([] { return true; }));
        }
    }
    // The letter's note as a screen reader reads it.
    QString note() const
    {
        QWidget* field = control(&window(), ComposerTexts::noteHint(language), QAccessible::EditableText);
        QAccessibleInterface* read = field ? QAccessible::queryAccessibleInterface(field) : nullptr;
        return read ? read->text(QAccessible::Value) : QString();
    }
    // The note field's editor.
    TextAreaEditor* noteEditor() const
    {
        return qobject_cast<TextAreaEditor*>(
            control(&window(), ComposerTexts::noteHint(language), QAccessible::EditableText));
    }
    // Opens the letter with a track and a vibe, its note field there to type in.
    void openNote()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(compose());
        ASSERT_NO_FATAL_FAILURE(fillLetter(1));
        ASSERT_TRUE(noteEditor());
    }
    // Pastes `text` by keyboard over the whole note.
    void replaceNote(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window().windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window().windowHandle(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(app->idle([&] { return note() == text; }));
    }
    void openRecipients()
    {
        click(control(&window(), ComposerTexts::chooseRecipients(language)));
        ASSERT_TRUE(app->idle([&] { return recipients(); })) << "no recipients sheet";
    }
    // Home or End on the recipients sheet, which lists more than a window's height.
    void scrollRecipients(Qt::Key key)
    {
        auto* scroll = findShown<ScrollView>(recipients());
        ASSERT_TRUE(scroll);
        QTest::keyClick(scroll, key);
        ASSERT_TRUE(app->idle([] { return true; }));
    }
    RecipientRow* recipientRow(const QString& label) const
    {
        return findShown<RecipientRow>(recipients(),
                                       [&](const RecipientRow& row) { return row.label()->text() == label; });
    }
    void choose(const QString& label)
    {
        RecipientRow* row = recipientRow(label);
        ASSERT_TRUE(row) << "no row " << label.toStdString();
        click(row->area());
        ASSERT_TRUE(app->idle([&] { return recipientRow(label)->isSelected(); }));
    }
    // Friend `position` of the lived world, counted from 1.
    static QString friendName(int position)
    {
        return MockSeeds::of(MockScenario::lived).friendsDirectory.at(position - 1).name;
    }
    // What the back end answered since `from`.
    QStringList answersSince(qsizetype from) const { return answers->lines().mid(from); }

    Language language = GetParam().language;
    std::shared_ptr<BackendAnswers> answers = std::make_shared<BackendAnswers>();
    std::unique_ptr<DemoApp> app;
};

class DemoComposer : public DemoComposerCase {};

TEST_P(DemoComposer, ASearchedTrackWithVibeAndNoteGoesToTwoFriendsAndYouThenTheFeedsReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(compose());
    app->shot(QStringLiteral("composer-empty"));

    click(control(&window(), ComposerTexts::fromYourLibrary(language)));
    const auto picker = [&] { return findShown<LibraryPickerCard>(&window()); };
    ASSERT_TRUE(app->idle([&] { return picker() && !picker()->picker()->rows().isEmpty(); })) << "no library picker";
    app->shot(QStringLiteral("composer-library"));
    click(picker()->header()->back());
    ASSERT_TRUE(app->idle([&] { return !picker() && letter(); }));

    type(QStringLiteral("zzyzx qwop"));
    ASSERT_TRUE(app->idle([&] { return letter()->shelf()->nothingFound()->isVisible(); })) << "no \"Nothing found\"";
    app->shot(QStringLiteral("composer-nothing-found"));
    ASSERT_NO_FATAL_FAILURE(clearInput());

    // A title the catalogue also knows live: the library's row and the catalogue's two hits.
    const QString live = MockCatalogRows::liveVariantTitles().first();
    type(live);
    ASSERT_TRUE(app->idle([&] { return shelfRows(live).size() >= 2; })) << "no hits for " << live.toStdString();
    app->shot(QStringLiteral("composer-results"));
    ASSERT_NO_FATAL_FAILURE(clearInput());

    // Track 1 already went out to friend 2, which the recipients sheet notes.
    ASSERT_NO_FATAL_FAILURE(fillLetter(1));
    app->shot(QStringLiteral("composer-filled"));
    ASSERT_NO_FATAL_FAILURE(openRecipients());
    ASSERT_NO_FATAL_FAILURE(choose(friendName(2)));
    ASSERT_NO_FATAL_FAILURE(scrollRecipients(Qt::Key_End));
    ASSERT_TRUE(app->idle([&] {
        const auto* note = findShown<DuplicateNote>(recipients());
        return note && note->text().contains(friendName(2));
    })) << "no duplicate note";
    app->shot(QStringLiteral("composer-recipients"));

    ASSERT_NO_FATAL_FAILURE(scrollRecipients(Qt::Key_Home));
    ASSERT_NO_FATAL_FAILURE(choose(friendName(1)));
    ASSERT_NO_FATAL_FAILURE(choose(ComposerTexts::you(language)));
    ASSERT_NO_FATAL_FAILURE(scrollRecipients(Qt::Key_End));
    const QString sendThree = ComposerTexts::send(language) + QStringLiteral(" · 3");
    QWidget* send = control(recipients(), sendThree);
    ASSERT_TRUE(send) << "no \"" << sendThree.toStdString() << "\"";
    const qsizetype before = answers->lines().size();
    click(send);
    // Both sheets close, then the shell reads the library, the mail and the invites again.
    const auto readAgain = [&] {
        const QStringList since = answersSince(before);
        const qsizetype sent = since.indexOf(QStringLiteral("POST /shares/v2"));
        if (sent < 0)
            return false;
        const QStringList after = since.mid(sent + 1);
        return after.contains(QStringLiteral("GET /library/v2/shares")) &&
               after.contains(QStringLiteral("GET /mail/v2/correspondents")) &&
               after.contains(QStringLiteral("GET /invites/v1"));
    };
    ASSERT_TRUE(app->idle([&] { return !letter() && !recipients() && readAgain(); }))
        << answersSince(before).join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(app->shares().texts().isEmpty());
}

TEST_P(DemoComposer, LinksNotRecognisedRefusedAndNotYetReadyThenANewPersonGetsTheInvite)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(compose());

    paste(QStringLiteral("https://open.spotify.com/track/broken-1"));
    const QString failed = WidgetTexts::mediaTitle(MediaKind::track, true, language);
    ASSERT_TRUE(app->idle([&] { return cardTitled(failed); })) << "no failed card";
    app->shot(QStringLiteral("composer-failed"));
    ASSERT_NO_FATAL_FAILURE(clearCard());

    type(QStringLiteral("https://music.youtube.com/album/mock"));
    const auto errorLine = [&] {
        const KitText* line = letter()->errorLine();
        return line->isVisible() && line->text() == ComposerTexts::noMediaAtLink(language);
    };
    ASSERT_TRUE(app->idle(errorLine)) << "no error line";
    app->shot(QStringLiteral("composer-error-line"));
    ASSERT_NO_FATAL_FAILURE(clearInput());

    // A track the world does not hold yet takes its seconds to get ready; the card shows it meanwhile.
    paste(linkOf(MockCatalog::tracks().last()));
    const QString pending = WidgetTexts::mediaTitle(MediaKind::track, false, language);
    ASSERT_TRUE(app->settle([&] { return cardTitled(pending); })) << "no pending card";
    app->shot(QStringLiteral("composer-pending"));

    ASSERT_NO_FATAL_FAILURE(openRecipients());
    ASSERT_NO_FATAL_FAILURE(scrollRecipients(Qt::Key_End));
    const QString newPerson =
        ComposerTexts::newPerson(language) + QStringLiteral(", ") + ComposerTexts::newPersonExplained(language);
    QWidget* row = control(recipients(), newPerson);
    ASSERT_TRUE(row) << "no \"" << newPerson.toStdString() << "\"";
    click(row);
    ASSERT_TRUE(app->idle([&] { return !letter() && !recipients() && app->shares().texts().size() == 1; }))
        << "no invite shared";
    EXPECT_TRUE(app->shares().texts().first().contains(QStringLiteral("/i/")))
        << app->shares().texts().first().toStdString();
}

TEST_P(DemoComposer, TheIdleShelfListsTheRecentPlays)
{
    ASSERT_NO_FATAL_FAILURE(start(MockScenario::quiet));
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_TRUE(app->idle([&] { return !letter()->shelf()->rows().isEmpty(); })) << "no recent plays";
    app->shot(QStringLiteral("composer-recent"));

    // By keyboard alone: the library door, a row of the picker, and the filled letter shows where the focus went.
    ASSERT_TRUE(app->tabTo(letter()->shelf()->door()->area())) << "Tab never reached the door";
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    const auto picker = [&] { return findShown<LibraryPickerCard>(&window()); };
    ASSERT_TRUE(app->idle([&] { return picker() && !picker()->picker()->rows().isEmpty(); })) << "no library picker";
    ASSERT_TRUE(app->tabTo(picker()->picker()->rows().first()->area())) << "Tab never reached a picker row";
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return !picker() && letter() && letter()->mediaCard(); })) << "nothing picked";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && letter()->isAncestorOf(focus))
        << "the focus left the letter for " << (focus ? focus->metaObject()->className() : "nothing") << " "
        << (focus ? focus->accessibleName().toStdString() : "") << " under "
        << (focus && focus->parentWidget() ? focus->parentWidget()->metaObject()->className() : "nothing");
    EXPECT_TRUE(KeyboardFocus::shownOn(focus)) << "no ring where the pick left the focus";
    app->shot(QStringLiteral("composer-picked-focus"));
}

TEST_P(DemoComposer, BySearchAndKeysTheFieldKeepsItsOutlineAndThePickRingsTheLetter)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(app->tabTo(control(&window(), ShellTexts::send(language))));
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return letter() && QApplication::focusWidget() == input(); }))
        << "the letter did not open on its field";
    const auto typeByKeys = [&](const QString& text) {
        for (const QChar each : text)
            QTest::sendKeyEvent(QTest::Click, window().windowHandle(), Qt::Key_unknown, QString(each), Qt::NoModifier);
    };

    // The caret stays in the field while the shelf answers, and so does its outline.
    typeByKeys(QStringLiteral("zzyzx"));
    ASSERT_TRUE(app->idle([&] { return letter()->shelf()->nothingFound()->isVisible(); })) << "no \"Nothing found\"";
    EXPECT_EQ(QApplication::focusWidget(), input());
    app->shot(QStringLiteral("composer-nothing-found-by-keys"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window().windowHandle(), Qt::Key_Backspace);
    const QString live = MockCatalogRows::liveVariantTitles().first();
    typeByKeys(live);
    ASSERT_TRUE(app->idle([&] { return shelfRows(live).size() >= 2; })) << "no hits for " << live.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), input());
    app->shot(QStringLiteral("composer-results-by-keys"));

    // Picked by Enter, the letter takes the focus on its first stop, with the ring.
    ASSERT_TRUE(app->tabTo(shelfRows(live).first()->area())) << "Tab never reached a hit";
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return cardTitled(live); })) << "no card";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && card()->isAncestorOf(focus))
        << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << ", not on the card";
    EXPECT_TRUE(KeyboardFocus::shownOn(focus));
    app->shot(QStringLiteral("composer-search-picked-focus"));
}

// Something that is no file where the database should be, which the application cannot set aside, at a
// first sign-in on this device: the sign-in goes through all the same, the letter's draft is not kept, and
// the window says so as the first save fails, once a track is chosen.
TEST_P(DemoComposer, ADraftThatCannotBeKeptIsToldOf)
{
    ASSERT_TRUE(QDir().mkpath(CacheDatabase::defaultPath() + QStringLiteral("/inside")));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(compose());
    // The toast stays until shot, however long the letter takes to come to rest.
    const auto toastHeld = app->holdWaits(KitToast::standardDuration);
    ASSERT_NO_FATAL_FAILURE(pickTrack(1));
    const auto told = [&] {
        return findShown<ToastView>(&window(), [&](const ToastView& view) {
            return view.accessibleText() == LaunchTexts::draftNotKept(language);
        });
    };
    ASSERT_TRUE(app->settle([&] { return told(); })) << "not told";
    app->shot(QStringLiteral("composer-draft-not-kept"));
}

INSTANTIATE_TEST_SUITE_P(EnglishLightRussianDark, DemoComposer,
                         ::testing::Values(ComposerLook{.settings = {.language = AppLocale::en,
                                                                     .theme = ThemeMode::light,
                                                                     .density = AppDensity::comfortable},
                                                        .language = Language::en},
                                           ComposerLook{.settings = {.language = AppLocale::ru,
                                                                     .theme = ThemeMode::dark,
                                                                     .density = AppDensity::comfortable},
                                                        .language = Language::ru}),
                         [](const ::testing::TestParamInfo<ComposerLook>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

// The system stops the application (log-out, shut-down) while a note is being typed: it ends as closing
// its window would, and the next start finds the note, a large one too, whose writing takes a while. The
// typing runs in a child process, which sends itself SIGTERM right after the last key; this process is the
// restart, in the same folders.
class DemoComposerStop : public DemoComposerCase {
protected:
    // A megabyte of note after what was typed.
    static QString largeNote()
    {
        return QStringLiteral("\nOn repeat through the whole rainy walk home, verse after verse").repeated(16 * 1024);
    }
};

TEST_P(DemoComposerStop, ANoteTypedRightBeforeSigtermIsThereAfterARestart)
{
    if (qEnvironmentVariableIsSet("QB_DEMO_STOP_CHILD")) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(compose());
        ASSERT_NO_FATAL_FAILURE(fillLetter(1));
        QWidget* field = control(&window(), ComposerTexts::noteHint(language), QAccessible::EditableText);
        ASSERT_TRUE(field);
        QGuiApplication::clipboard()->setText(largeNote());
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(app->idle([] { return true; }));
        QTest::keyClick(field, Qt::Key_Exclam, Qt::ShiftModifier);
        ::kill(::getpid(), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return !window().isVisible(); }));
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QB_DEMO_STOP_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QB_DEMO_HOME"), QDir::homePath());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    // The child's own waits are guarded: it ends.
    ASSERT_TRUE(child.waitForFinished(-1));
    const std::string output = child.readAll().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    ASSERT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("Stopping on signal 15"), std::string::npos) << output;

    ASSERT_NO_FATAL_FAILURE(start());
    click(control(&window(), ShellTexts::send(language)));
    const QString typed = QStringLiteral("For the rainy walk home") + largeNote() + QLatin1Char('!');
    ASSERT_TRUE(app->idle([&] { return letter() && note().size() == typed.size(); })) << note().size();
    EXPECT_EQ(note(), typed);
    EXPECT_TRUE(cardTitled(*MockCatalog::trackAt(1).name));
    app->shot(QStringLiteral("composer-after-stop"));
}

INSTANTIATE_TEST_SUITE_P(EnglishLight, DemoComposerStop,
                         ::testing::Values(ComposerLook{.settings = {.language = AppLocale::en,
                                                                     .theme = ThemeMode::light,
                                                                     .density = AppDensity::compact},
                                                        .language = Language::en}));

class DemoComposerCompact : public DemoComposerCase {};

TEST_P(DemoComposerCompact, TheFilledLetter)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_NO_FATAL_FAILURE(fillLetter(1));
    app->shot(QStringLiteral("composer-filled-compact"));
    QWidget* field = control(&window(), ComposerTexts::noteHint(language), QAccessible::EditableText);
    ASSERT_TRUE(field);

    // Four lines typed, one of them longer than the field is wide: the field shows three, wrapped at its
    // width with every letter whole, and the kit's thin scroll bar.
    for (const QString& line :
         {QStringLiteral("Second line"),
          QStringLiteral("A third line that runs on past the width of the field, so that the field wraps it "
                         "at the width it shows"),
          QStringLiteral("Fourth")}) {
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, line);
    }
    const QString typed = note();
    ASSERT_EQ(typed.count(u'\n'), 3);
    ASSERT_TRUE(app->idle([] { return true; }));
    app->shot(QStringLiteral("composer-four-line-note-compact"));

    // The last word selected by keyboard is offered as the window system's primary selection, and a middle
    // click right of the last line pastes it there.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    const QRect end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("Fourth"));
    QTest::mouseClick(window().windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                      field->mapTo(&window(), QPoint(end.right() + 24, end.center().y())));
    ASSERT_TRUE(app->idle([&] { return note() == typed + QStringLiteral("Fourth"); })) << note().toStdString();
    const QString written = note();

    // Two megabytes of note pasted by keyboard after what was typed: the field shows its last lines,
    // where the caret is, and the note reads whole.
    const QString verse = QStringLiteral("\nOn repeat through the whole rainy walk home, verse after verse");
    const QString pasted = verse.repeated(32 * 1024);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(app->idle([&] { return note() == written + pasted; }));
    app->shot(QStringLiteral("composer-long-note-compact"));

    // Two megabytes of one line, with no line break, pasted over it all and typed after: the note reads
    // whole and the field wraps it as any other.
    const QString line = QStringLiteral("round and round the rainy walk home ").repeated(56 * 1024);
    QGuiApplication::clipboard()->setText(line);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("again"));
    ASSERT_TRUE(app->idle([&] { return note() == line + QStringLiteral("again"); }));
    app->shot(QStringLiteral("composer-long-line-note-compact"));
}

// A note of emoji wrapped over lines: a click right of a line's end puts the caret before the line's last
// emoji, where a key typed lands, and a middle click right of the next line's end pastes the primary
// selection there; every emoji stays whole on screen and in the draft kept on disk.
TEST_P(DemoComposerCompact, AKeyAfterAClickPastALinesEndKeepsANoteOfEmojiWhole)
{
    ASSERT_NO_FATAL_FAILURE(openNote());
    TextAreaEditor* field = noteEditor();
    QWindow* screen = window().windowHandle();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    ASSERT_NO_FATAL_FAILURE(replaceNote(emoji.repeated(400)));
    QTest::keyClick(screen, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(app->idle([&] { return field->verticalScrollBar()->value() == 0; }));

    // Where line `number` starts, and a point of the window right of its end.
    const auto lineStart = [&](int number) {
        return field->cursorForPosition(QPoint(0, qRound((number + 0.5) * field->lineHeight()))).position();
    };
    const auto rightOf = [&](int number) {
        const QWidget* viewport = field->viewport();
        return viewport->mapTo(&window(), QPoint(viewport->width() - 2, qRound((number + 0.5) * field->lineHeight())));
    };
    // As the stock editor: the place right of a wrapped line is one character before its end.
    QString expected = emoji.repeated(400);
    const int first = lineStart(1) - emoji.size();
    ASSERT_GT(first, 0);
    QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, rightOf(0));
    ASSERT_EQ(field->textCursor().position(), first);
    QTest::sendKeyEvent(QTest::Click, screen, Qt::Key_Z, QStringLiteral("Z"), Qt::ShiftModifier);
    expected.insert(first, u'Z');
    ASSERT_TRUE(app->idle([&] { return note() == expected; })) << note().toStdString();
    app->shot(QStringLiteral("composer-emoji-note-key-after-line-end-compact"));

    const QString pasted = QString::fromUtf8("\xF0\x9F\x8E\xB6");
    QGuiApplication::clipboard()->setText(pasted, QClipboard::Selection);
    const int second = lineStart(2) - emoji.size();
    QTest::mouseClick(screen, Qt::MiddleButton, Qt::NoModifier, rightOf(1));
    expected.insert(second, pasted);
    ASSERT_TRUE(app->idle([&] { return note() == expected; })) << note().toStdString();
    app->shot(QStringLiteral("composer-emoji-note-paste-after-line-end-compact"));

    // The draft on disk holds every emoji whole.
    DraftStore& drafts = *DependencyInherited::of(field).draftStore();
    QCoro::waitFor(drafts.settled());
    const std::optional<JsonValue> stored =
        QCoro::waitFor(drafts.load(ComposerDrafts::keyFor(ComposerIntent::blank())));
    ASSERT_TRUE(stored);
    EXPECT_EQ(ComposerDraft::fromJson(*stored).note, expected);
}

// An input method composing at the end of the note's first line: its text wraps onto the next line with
// the note's, underlined, the part it converts highlighted, and the candidate window is told to stand at
// its caret; a click elsewhere in the note ends the composing before it places the caret.
TEST_P(DemoComposerCompact, TextComposedAtALinesEndWrapsWithTheNote)
{
    ASSERT_NO_FATAL_FAILURE(openNote());
    TextAreaEditor* field = noteEditor();
    QWindow* screen = window().windowHandle();
    // A note that leaves room at its line's end for the first word composed, not for the second.
    const QFontMetricsF metrics(field->font());
    QString text = QStringLiteral("Rain");
    while (metrics.horizontalAdvance(text + QStringLiteral(" rain composing")) < field->viewport()->width() - 2)
        text += QStringLiteral(" rain");
    ASSERT_NO_FATAL_FAILURE(replaceNote(text + u' '));

    QTextCharFormat composing;
    composing.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    QTextCharFormat converting = composing;
    converting.setBackground(field->palette().brush(QPalette::Highlight));
    converting.setForeground(field->palette().brush(QPalette::HighlightedText));
    using Attribute = QInputMethodEvent::Attribute;
    QInputMethodEvent event(QStringLiteral("composing these words"),
                            {Attribute(QInputMethodEvent::TextFormat, 0, 10, composing),
                             Attribute(QInputMethodEvent::TextFormat, 10, 5, converting),
                             Attribute(QInputMethodEvent::TextFormat, 15, 6, composing),
                             Attribute(QInputMethodEvent::Cursor, 15, 1)});
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
    ASSERT_TRUE(app->idle([] { return true; }));
    const QRect caret = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
    EXPECT_EQ(qRound(caret.y() / field->lineHeight()), 1) << "the composed text does not wrap";
    app->shot(QStringLiteral("composer-note-composing-compact"));

    QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, field->viewport()->mapTo(&window(), QPoint(2, 2)));
    ASSERT_TRUE(app->idle([&] { return field->textCursor().position() == 0; }));
    EXPECT_EQ(QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect().y(), 0);
    EXPECT_EQ(note(), text + u' ');
}

// The note cleared by its clear button while an input method composes a word at its end (the button takes
// no focus, so nothing commits first): the note empties with nothing composed left in it, and the window
// goes on answering, the keys typed after landing in the empty note.
TEST_P(DemoComposerCompact, ANoteClearedWhileAWordIsComposedEmptiesAndTheWindowAnswers)
{
    ASSERT_NO_FATAL_FAILURE(openNote());
    TextAreaEditor* field = noteEditor();
    QInputMethodEvent event(QStringLiteral("nihao"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 5, 1)});
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
    ASSERT_TRUE(app->idle([] { return true; }));
    KitTextArea* area = nullptr;
    for (QWidget* up = field; up && !area; up = up->parentWidget())
        area = qobject_cast<KitTextArea*>(up);
    ASSERT_TRUE(area);
    ASSERT_TRUE(area->clearButton()->isVisible());
    click(area->clearButton());
    ASSERT_TRUE(app->idle([&] { return note().isEmpty() && !area->clearButton()->isVisible(); }));
    EXPECT_EQ(field->textCursor().block().layout()->preeditAreaText(), QString());
    app->shot(QStringLiteral("composer-note-cleared-while-composing-compact"));
    QTest::keyClicks(field, QStringLiteral("Again"));
    ASSERT_TRUE(app->idle([&] { return note() == QStringLiteral("Again"); })) << note().toStdString();
    app->shot(QStringLiteral("composer-note-typed-after-clearing-compact"));
}

INSTANTIATE_TEST_SUITE_P(EnglishDarkCompact, DemoComposerCompact,
                         ::testing::Values(ComposerLook{.settings = {.language = AppLocale::en,
                                                                     .theme = ThemeMode::dark,
                                                                     .density = AppDensity::compact},
                                                        .language = Language::en}));

} // namespace
} // namespace qb::demo
