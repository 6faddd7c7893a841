#include "composer_parts_host.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "features/composer/screens/note_field.h"
#include "features/composer/screens/vibe_zone.h"
#include "support/ui/laid_out_text.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace qb {
namespace {

using NoteFieldTest = ComposerParts;
using VibeZoneTest = ComposerParts;

TEST_F(NoteFieldTest, StartsFromTheNoteAndHandsOverEveryEditUntrimmed)
{
    scope->setNote(QStringLiteral("restored "));
    auto* note = add(new NoteField);
    TextAreaEditor* editor = note->area()->editor();
    EXPECT_EQ(editor->toPlainText(), "restored ");
    EXPECT_EQ(editor->placeholderText(), "Add a note (optional)");

    input.click(editor);
    editor->moveCursor(QTextCursor::End);
    input.typeText(QStringLiteral(" so good  "));
    EXPECT_EQ(state().note, "restored  so good  ");

    // The clear button empties the note.
    ASSERT_TRUE(note->area()->clearButton()->isVisible());
    input.click(note->area()->clearButton());
    EXPECT_EQ(state().note, "");
    EXPECT_FALSE(note->area()->clearButton()->isVisible());
}

TEST_F(NoteFieldTest, ANewFieldAfterTheMediaWasClearedBringsTheNoteBack)
{
    auto* note = add(new NoteField);
    note->controller()->setText(QStringLiteral("typed before"));
    // Clearing the media removes the field; choosing another places a new one.
    delete note;
    scope->clearTrack();
    scope->pickFromLibrary(state().libraryPicks.first());
    auto* again = add(new NoteField);
    EXPECT_EQ(again->area()->editor()->toPlainText(), "typed before");
}

TEST_F(NoteFieldTest, GrowsFromOneToThreeLinesThenScrolls)
{
    auto* note = add(new NoteField);
    QList<int> heights;
    QString text = QStringLiteral("one");
    for (const char* line : {"two", "three", "four"}) {
        heights.append(note->area()->box()->height());
        text += u'\n' + QString::fromLatin1(line);
        note->controller()->setText(text);
        settle();
    }
    heights.append(note->area()->box()->height());
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_EQ(heights[2], heights[3]);
    EXPECT_EQ(note->area()->visibleLines(), 3);
    EXPECT_GT(note->area()->editor()->verticalScrollBar()->maximum(), 0);
}

// A note from a draft, of 20 MB of lines or of one line of a quarter megabyte: the field is placed with
// its first three lines shown, the editor lays out little more than the lines it shows (each of them
// whole), and a key typed changes the note by that key alone.
TEST_F(NoteFieldTest, ALongNoteIsShownBeforeItIsLaidOutWhole)
{
    const QString words = QStringLiteral("a note that goes on and on, line after line of it, until the end");
    for (const auto& [line, size] : {std::pair(words + u'\n', 20 * 1024 * 1024), std::pair(words + u' ', 256 * 1024)}) {
        const bool lines = line.endsWith(u'\n');
        SCOPED_TRACE(lines ? "lines" : "one line");
        const QString restored = line.repeated(size / line.size());
        scope->setNote(restored);
        settle();
        auto* note = new NoteField;
        column->addWidget(note);
        QCoreApplication::sendPostedEvents();

        TextAreaEditor* editor = note->area()->editor();
        EXPECT_EQ(note->controller()->text(), restored);
        EXPECT_EQ(note->area()->visibleLines(), 3);
        EXPECT_EQ(editor->textCursor().position(), 0);
        note->grab();
        if (lines) {
            EXPECT_LT(laidOutCharacters(editor->document()), 64 * 1024);
        }

        input.click(editor);
        editor->setFocus(Qt::MouseFocusReason);
        editor->moveCursor(QTextCursor::Start);
        input.typeText(QStringLiteral("!"));
        EXPECT_EQ(state().note, u'!' + restored);
        delete note;
    }
}

TEST_F(VibeZoneTest, TappingTheChosenVibeClearsIt)
{
    auto* zone = add(new VibeZone);
    const int joy = int(Vibe::joy);
    input.click(zone->picker()->selector()->slotBox(joy));
    settle();
    EXPECT_EQ(state().vibe, Vibe::joy);
    EXPECT_EQ(zone->picker()->selected(), Vibe::joy);
    input.click(zone->picker()->selector()->slotBox(joy));
    settle();
    EXPECT_EQ(state().vibe, std::nullopt);
    EXPECT_EQ(zone->picker()->selected(), std::nullopt);
}

} // namespace
} // namespace qb
