// The composer's note field in the running application with a note of megabytes: a key after a paste of
// 5 MB, and Ctrl+A in the note. Each changes the note as a person expects; how long the window stays busy
// for it (from the press until the event loop has painted what it changed) is recorded beside the case.

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/widgets/music_card/track_row.h"
#include "demo/demo_app.h"
#include "demo/demo_driving.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/track_shelf.h"
#include "features/shell/shell_texts.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace qb::demo {
namespace {

// Drives the running application through its real window to find how long a note of five megabytes
// keeps it busy. The fixture opens the composer on a known track, the case pastes through the
// clipboard, and the repeated key presses are each followed by a wait for their result, so that
// one reading does not take in work left by the last. Wall time covers the press up to the first
// paint, and processor time covers everything until the application is idle. The figures are
// recorded and printed without a limit; the note's text and selection are what the case checks.
constexpr Language kLanguage = Language::en;

class DemoNoteSpeed : public ::testing::Test {
protected:
    // GoogleTest runs this even when a fatal failure ended the case early, and resetting an empty
    // pointer is harmless. The clipboard is shared by the whole process, so the five megabytes
    // would otherwise stay in it for later cases.
    void TearDown() override
    {
        app.reset();
        QGuiApplication::clipboard()->clear();
    }

    QWidget* named(QAccessible::Role role, const QString& name) const
    {
        return findControl(&app->window(), role, name);
    }
    // Null both when no such field is found and when the control found is of another class, so a
    // wait can use it directly as its condition.
    TextAreaEditor* note() const
    {
        return qobject_cast<TextAreaEditor*>(named(QAccessible::EditableText, ComposerTexts::noteHint(kLanguage)));
    }
    QString noteValue() const
    {
        // Reads the text as assistive technology would, through the accessible value; with no
        // interface the result is an empty string.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(note());
        return read ? read->text(QAccessible::Value) : QString();
    }

    // The letter opened with catalogue track 1 chosen from the shelf, its note field focused.
    void openNote()
    {
        app = std::make_unique<DemoApp>(DemoSettings{});
        ASSERT_TRUE(app->start(QSize(1280, 800)));
        ASSERT_TRUE(app->idle([&] { return named(QAccessible::Button, ShellTexts::send(kLanguage)); }));
        ASSERT_TRUE(app->activate());
        click(named(QAccessible::Button, ShellTexts::send(kLanguage)));
        QWidget* search = nullptr;
        ASSERT_TRUE(
            app->idle([&] { return search = named(QAccessible::EditableText, ComposerTexts::findATrack(kLanguage)); }));
        // Typing the catalogue's own title keeps the search in step with the mock data.
        const QString title = *MockCatalog::trackAt(1).name;
        click(search);
        QTest::keyClicks(search, title);
        TrackRow* row = nullptr;
        ASSERT_TRUE(app->idle([&] {
            const TrackShelf* shelf = findShown<TrackShelf>(&app->window());
            const QList<TrackRow*> rows = shelf ? shelf->rows() : QList<TrackRow*>();
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const TrackRow* each) {
                return each->isVisible() && each->titleText()->text().startsWith(title);
            });
            // Assigned anew on every poll, null included, so `row` cannot keep a pointer from an
            // earlier search.
            return (row = found == rows.end() ? nullptr : *found) != nullptr;
        }));
        click(row->area());
        ASSERT_TRUE(app->idle([&] { return note(); }));
        click(note());
        // The keys are later sent to the window, which passes them to the widget in focus, so the
        // note must hold it first.
        ASSERT_TRUE(app->idle([&] { return note()->hasFocus(); }));
    }

    // Milliseconds from a key's press until the window has handled what the press and its release posted
    // and painted what they changed.
    double busyFor(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) const
    {
        QWindow* screen = app->window().windowHandle();
        QElapsedTimer timer;
        timer.start();
        QTest::sendKeyEvent(QTest::Press, screen, Qt::Key(key), text, modifiers);
        QTest::sendKeyEvent(QTest::Release, screen, Qt::Key(key), text, modifiers);
        // One pass over posted and pending events, not a wait for idle: work that a timer starts
        // later falls outside this figure and is counted by workFor.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // Milliseconds of processor time the interface thread spends from a key's press until the application
    // has nothing left to do, the note's draft saved after its delay too.
    double workFor(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        // The clock belongs to the calling thread, so neither time asleep while waiting nor work
        // on other threads adds to the result.
        const double start = threadMilliseconds();
        QTest::keyClick(app->window().windowHandle(), key, modifiers);
        // The condition is met at once, leaving idle's own wait for rest to decide. EXPECT is used
        // because ASSERT returns without a value, which a function returning double cannot do.
        EXPECT_TRUE(app->idle([] { return true; }));
        return threadMilliseconds() - start;
    }
    static double threadMilliseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        // Seconds and nanoseconds become milliseconds: 2 s and 500,000,000 ns give 2500.0.
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    std::unique_ptr<DemoApp> app;
};

QString fiveMegabytes()
{
    const QString words = QStringLiteral("round and round the rainy walk home ");
    // The phrase has 36 characters, and the division rounds down: 138,888 repeats make 4,999,968
    // characters. With no line break among them, the note is one single paragraph.
    return words.repeated(5 * 1000 * 1000 / words.size());
}

// Sorts its own copy, leaving the caller's order alone. Of five times it takes the third smallest;
// the list must not be empty.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

TEST_F(DemoNoteSpeed, AKeyAfterAPasteOfFiveMegabytesAndSelectingAllOfThem)
{
    // A fatal failure inside a helper ends only the helper, so it has to be passed on here to stop
    // the case.
    ASSERT_NO_FATAL_FAILURE(openNote());
    const QString pasted = fiveMegabytes();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(app->window().windowHandle(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(app->idle([&] { return noteValue() == pasted; }));

    std::vector<double> keys;
    for (int i = 0; i < 5; ++i) {
        keys.push_back(busyFor(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        // Each press must add exactly one character before the next is timed: 4,999,969 after the
        // first.
        ASSERT_TRUE(app->idle([&] { return noteValue().size() == pasted.size() + i + 1; }));
    }
    EXPECT_EQ(noteValue(), pasted + QStringLiteral("aaaaa"));

    std::vector<double> selections;
    for (int i = 0; i < 5; ++i) {
        // Ctrl+End drops the selection, so each timed Ctrl+A starts from none; this step stays
        // outside the measured time.
        QTest::keyClick(app->window().windowHandle(), Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(app->idle([&] { return !note()->textCursor().hasSelection(); }));
        selections.push_back(busyFor(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(app->idle([&] { return note()->textCursor().hasSelection(); }));
    }
    const QTextCursor cursor = note()->textCursor();
    EXPECT_EQ(cursor.selectionStart(), 0);
    // The character count includes the closing paragraph separator, which a selection cannot take
    // in.
    EXPECT_EQ(cursor.selectionEnd(), note()->document()->characterCount() - 1);
    // With everything still selected, the letter typed next would replace the whole note instead
    // of being added at its end.
    QTest::keyClick(app->window().windowHandle(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(app->idle([] { return true; }));
    const double keyWork = workFor(Qt::Key_B, Qt::NoModifier);
    const double selectionWork = workFor(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(noteValue().endsWith(QStringLiteral("aaaaab")));

    RecordProperty("key_after_paste_ms", QString::number(median(keys), 'f', 1).toStdString());
    RecordProperty("select_all_ms", QString::number(median(selections), 'f', 1).toStdString());
    RecordProperty("key_work_until_idle_ms", QString::number(keyWork, 'f', 1).toStdString());
    RecordProperty("select_all_work_until_idle_ms", QString::number(selectionWork, 'f', 1).toStdString());
    std::printf("a key after the paste: %.1f ms (median of %zu); Ctrl+A: %.1f ms (median of %zu); processor time "
                "until idle: a key %.1f ms, Ctrl+A %.1f ms\n",
                median(keys), keys.size(), median(selections), selections.size(), keyWork, selectionWork);
}

} // namespace
} // namespace qb::demo
