#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_shapes.h"
#include "core/utils/haptics/haptics.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/reaction/panel/segment_separator.h"
#include "core/widgets/reaction/panel/size_reveal.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

void press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &event);
}

void hover(QWidget* selector, QPointF at)
{
    QHoverEvent event(QEvent::HoverMove, at, selector->mapToGlobal(at), at);
    QApplication::sendEvent(selector, &event);
}

// A panel whose owner hands every choice straight back, as both real owners do before the back end
// answers (taking the reaction back when the choice equals it).
struct PanelFixture : ::testing::Test {
    PanelFixture()
    {
        host.activateWindow();
        QApplication::setActiveWindow(&host);
    }
    // The glyphs' burst layers sit on the host itself, beside the page: the page goes first, with them.
    ~PanelFixture() override { delete page; }

    void make(std::optional<Reaction> reaction, std::optional<QString> message = {},
              std::optional<ModerationRule> removed = {})
    {
        fields.reaction = reaction;
        fields.message = std::move(message);
        fields.messageRemoved = removed;
        fields.messageController = &controller;
        fields.onReact = [this](Reaction chosen) {
            reacts << chosen;
            if (handBack) {
                fields.reaction = fields.reaction == chosen ? std::nullopt : std::optional(chosen);
                panel->setFields(fields);
            }
        };
        fields.onSend = [this] { ++sends; };
        // At the top of a page, as tall as it asks to be.
        page = host.place(new QWidget);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        panel = new ReactionPanel(fields);
        column->addWidget(panel);
        column->addStretch();
        host.time().flush();
    }
    ReactionSegments* segments() const { return panel->segments(); }
    SegmentCell* cell(int i) const { return segments()->cell(i); }
    ReactionFeedback* feedback() const { return segments()->feedback(); }
    bool pulsing() const { return feedback()->ticking() && feedback()->current(); }
    MessageSection* section() const { return panel->messageSection(); }
    TextAreaEditor* editor() const { return section()->field()->editor(); }

    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    TestHost host{QSize(480, 300)};
    TextFieldController controller;
    ReactionPanel::Fields fields;
    QPointer<QWidget> page;
    ReactionPanel* panel = nullptr;
    QList<Reaction> reacts;
    int sends = 0;
    bool handBack = true;
};

TEST_F(PanelFixture, ChoicesReportTheSegmentsReactionOnceWhateverTheWay)
{
    struct Case {
        const char* name;
        std::optional<Reaction> reaction;
        int slot;
        std::function<void(PanelFixture&, int)> choose;
    };
    const auto bySelector = [](PanelFixture& f, int slot) { f.segments()->selector()->slotBox(slot)->press(); };
    const auto byKey = [](int key) {
        return [key](PanelFixture& f, int slot) {
            f.cell(slot)->setFocus();
            press(f.cell(slot), key);
        };
    };
    const auto byAccessibility = [](PanelFixture& f, int slot) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.cell(slot));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), f.cell(slot)->accessibleText());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    const Case cases[] = {
        {"maybe reads as Listened", Reaction::maybe, 0, bySelector},
        {"the selected segment again", Reaction::good, 1, bySelector},
        {"Enter", std::nullopt, 2, byKey(Qt::Key_Return)},
        {"Space", std::nullopt, 1, byKey(Qt::Key_Space)},
        {"accessible press", std::nullopt, 0, byAccessibility},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handBack = false;
        make(c.reaction);
        if (c.reaction) {
            EXPECT_TRUE(cell(c.slot)->isSelected());
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(cell(c.slot))->state().selected);
        }
        c.choose(*this, c.slot);
        EXPECT_EQ(reacts, QList<Reaction>{ReactionSegments::reactions[c.slot]});
        // Choosing the current reaction leaves nothing pending, so no pulse can follow.
        EXPECT_EQ(segments()->pending().has_value(), !c.reaction);
        delete page;
        reacts.clear();
    }
}

TEST_F(PanelFixture, PulsePlaysOnlyForATapHandedBackWithinTheFrame)
{
    make(std::nullopt);
    segments()->selector()->slotBox(2)->press();
    EXPECT_EQ(feedback()->current(), Reaction::fire);
    EXPECT_TRUE(pulsing());
    // The pill swells with the heart's leap.
    EXPECT_EQ(segments()->selector()->config().feedback, feedback());
    host.time().advance(250ms);
    EXPECT_GT(feedback()->surge(), 0.0);

    // Taking the reaction back plays nothing.
    segments()->selector()->slotBox(2)->press();
    EXPECT_FALSE(pulsing());

    // A reaction the owner sets without a tap here, or later than a frame after one.
    fields.reaction = Reaction::good;
    panel->setFields(fields);
    EXPECT_FALSE(pulsing());
    handBack = false;
    segments()->selector()->slotBox(0)->press();
    host.time().advance(16ms);
    fields.reaction = Reaction::skip;
    panel->setFields(fields);
    EXPECT_FALSE(pulsing());
}

// The pill under the last segment swells with the heart's leap; at every frame it stays inside the
// panel's rounded border, which it would otherwise run over.
TEST_F(PanelFixture, ThePillStaysInsideThePanelsShapeThroughThePulse)
{
    make(Reaction::fire);
    host.time().advance(1000ms);
    const QPainterPath inside = AppShapes::of(23).path(QRectF(panel->rect()).adjusted(1, 1, -1, -1));
    const QImage before = panel->grab().toImage();
    const QRect row(panel->width() - 64, 0, 64, ReactionPanel::rowHeight);
    feedback()->play(Reaction::fire);
    double peak = 0;
    for (int frame = 0; frame < 40; ++frame) {
        host.time().advance(16ms);
        peak = std::max(peak, feedback()->surge());
        const QImage shot = panel->grab().toImage();
        ASSERT_EQ(shot.size(), before.size());
        int changed = 0;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                if (!inside.intersects(QRectF(x, y, 1, 1)))
                    changed += shot.pixel(x, y) != before.pixel(x, y);
            }
        }
        EXPECT_EQ(changed, 0) << "pixels outside the panel's shape at frame " << frame;
    }
    EXPECT_GT(peak, 0.5) << "the pill swelled";
}

TEST_F(PanelFixture, PressOnTheRowStopsAPulse)
{
    make(std::nullopt);
    segments()->selector()->slotBox(1)->press();
    ASSERT_TRUE(pulsing());
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), segments()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(segments()->selector(), &down);
    EXPECT_FALSE(pulsing());
    EXPECT_EQ(feedback()->current(), std::nullopt);
}

TEST_F(PanelFixture, ReducedMotionPlaysNoPulseAndRestsPreviewsAndSeparators)
{
    host.motion().setDisableAnimations(true);
    make(std::nullopt);
    hover(segments()->selector(), cell(1)->geometry().center());
    segments()->selector()->slotBox(1)->press();
    EXPECT_FALSE(pulsing());
    EXPECT_EQ(cell(1)->preview(), 0.0);
    // The separators beside Good went out at once.
    EXPECT_EQ(segments()->separator(0)->opacity(), 0.0);
    EXPECT_EQ(segments()->separator(1)->opacity(), 0.0);

    // Turning reduced motion on stops a running pulse.
    host.motion().setDisableAnimations(false);
    segments()->selector()->slotBox(2)->press();
    ASSERT_TRUE(pulsing());
    host.motion().setDisableAnimations(true);
    EXPECT_FALSE(pulsing());
}

TEST_F(PanelFixture, HoverLeansTheGlyphAndLightsTheSegmentWithoutARebuild)
{
    make(Reaction::good);
    const int before = cell(0)->rebuildCount();
    // What the segment paints over whatever ground it lies on.
    const auto shown = [&] {
        QImage image(cell(0)->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        cell(0)->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    hover(segments()->selector(), QPointF(-1, -1));
    const QImage atRest = shown();
    hover(segments()->selector(), cell(0)->geometry().center());
    EXPECT_EQ(cell(0)->previewTarget(), 1.0);
    host.time().advance(600ms);
    EXPECT_NEAR(cell(0)->preview(), 1.0, 0.01);
    // Lit as every pressable is under the pointer, not only by the glyph's lean.
    const QImage hovered = shown();
    qsizetype changed = 0;
    for (int y = 0; y < hovered.height(); ++y)
        for (int x = 0; x < hovered.width(); ++x)
            changed += hovered.pixel(x, y) != atRest.pixel(x, y);
    EXPECT_GT(changed, hovered.width() * hovered.height() / 2);
    EXPECT_NEAR(cell(1)->preview(), 0.0, 0.01); // the confirmed reaction rests
    EXPECT_EQ(cell(0)->rebuildCount(), before);
    // The separators beside the pill are out, the other one is in.
    EXPECT_EQ(segments()->separator(0)->opacity(), 0.0);
}

TEST_F(PanelFixture, KeyboardFocusStaysOnTheSegmentThroughTheOwnersRebuild)
{
    make(std::nullopt);
    cell(1)->setFocus();
    press(cell(1), Qt::Key_Space);
    ASSERT_EQ(fields.reaction, Reaction::good);
    EXPECT_TRUE(cell(1)->hasFocus());
    EXPECT_TRUE(cell(1)->isFocused());
    // The separators beside the pill fade out over 150 ms.
    host.time().advance(64ms);
    EXPECT_GT(segments()->separator(1)->opacity(), 0.0);
    EXPECT_LT(segments()->separator(1)->opacity(), 1.0);
    host.time().advance(160ms);
    EXPECT_EQ(segments()->separator(1)->opacity(), 0.0);
    EXPECT_TRUE(cell(1)->hasFocus());
}

// A segment the keyboard reaches shows the kit's outline around it, with its preview pose; the outline and
// the pose go with the focus to the next segment while the keyboard is in use.
TEST_F(PanelFixture, ASegmentTheKeyboardReachesShowsTheKitsOutline)
{
    make(std::nullopt);
    focusAfterAKey(cell(0));
    EXPECT_TRUE(KeyboardFocus::shownOn(cell(0)));
    EXPECT_TRUE(cell(0)->showsFocusOutline());
    EXPECT_EQ(cell(0)->previewTarget(), 1.0);
    cell(1)->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(cell(1)->showsFocusOutline());
    EXPECT_TRUE(cell(1)->isFocused());
    EXPECT_FALSE(cell(0)->showsFocusOutline());
    EXPECT_FALSE(cell(0)->isFocused());
}

// A panel built for an item, or renewed for another as a list reuses its row, shows the lines at rest at
// once: nothing fades in or out as the row scrolls into view.
TEST_F(PanelFixture, ANewOrRenewedPanelPutsItsSeparatorsAtOnce)
{
    make(Reaction::good);
    EXPECT_EQ(segments()->separator(0)->opacity(), 0.0);
    EXPECT_EQ(segments()->separator(1)->opacity(), 0.0);
    fields.reaction = Reaction::skip;
    panel->renew(fields);
    EXPECT_EQ(segments()->separator(0)->opacity(), 0.0);
    EXPECT_EQ(segments()->separator(1)->opacity(), 1.0);
}

TEST_F(PanelFixture, FirstReactionOpensTheMessageLine)
{
    make(std::nullopt);
    EXPECT_EQ(panel->height(), ReactionPanel::rowHeight);
    EXPECT_EQ(section(), nullptr);

    fields.reaction = Reaction::good;
    panel->setFields(fields);
    ASSERT_NE(section(), nullptr);
    const double full = panel->reveal()->targetHeight();
    ASSERT_GT(full, 40);
    host.time().advance(150ms);
    // Ease-out cubic is 87.5 % of the way at half time; frames are 16 ms.
    EXPECT_NEAR(panel->reveal()->shownHeight() / full, 0.875, 0.03);
    host.time().advance(200ms);
    EXPECT_EQ(panel->height(), ReactionPanel::rowHeight + int(full));

    fields.reaction.reset();
    panel->setFields(fields);
    EXPECT_EQ(section(), nullptr);
    host.time().advance(400ms);
    EXPECT_EQ(panel->height(), ReactionPanel::rowHeight);
}

TEST_F(PanelFixture, EnterSendsOnlyWhileSendIsEnabled)
{
    make(Reaction::good);
    host.time().advance(400ms);
    EXPECT_TRUE(section()->isEditing());
    EXPECT_FALSE(section()->sendButton()->isEnabled());
    editor()->setFocus();
    press(editor(), Qt::Key_Return);
    EXPECT_EQ(sends, 0);
    EXPECT_TRUE(haptics.performed.isEmpty());

    controller.setText(QStringLiteral("so good"));
    EXPECT_TRUE(section()->sendButton()->isEnabled());
    press(editor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(controller.text(), QStringLiteral("so good\n"));
    press(editor(), Qt::Key_Return);
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::lightImpact});
    EXPECT_FALSE(section()->isEditing());
}

// What assistive technology reads in the panel: one named button per segment, selected with the
// reaction, and a message field named in the panel's language.
TEST_F(PanelFixture, EachSegmentIsOneNamedButtonAndTheFieldIsNamed)
{
    for (const Language language : {Language::en, Language::ru}) {
        host.localizations().setLocalizations(
            lookupAppLocalizations(QLocale(language == Language::ru ? QLocale::Russian : QLocale::English)));
        make(Reaction::good);
        QStringList buttons;
        QList<bool> selected;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (!child || child->state().invisible)
                    continue;
                if (child->role() == QAccessible::Button) {
                    buttons << child->text(QAccessible::Name);
                    selected << bool(child->state().selected);
                }
                walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(segments()));
        QStringList segmentNames;
        for (const Reaction reaction : {Reaction::skip, Reaction::good, Reaction::fire})
            segmentNames << ReactionLabelX::localizedLabel(reaction, language);
        EXPECT_EQ(buttons, segmentNames);
        EXPECT_EQ(selected, (QList<bool>{false, true, false}));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(editor())->text(QAccessible::Name),
                  WidgetTexts::messageHint(language));
        EXPECT_FALSE(WidgetTexts::messageHint(language).isEmpty());
        delete page;
    }
}

TEST_F(PanelFixture, RemovedMessageShowsItsRuleInAnEditableField)
{
    make(Reaction::fire, std::nullopt, ModerationRule::spam);
    EXPECT_EQ(editor()->placeholderText(), QStringLiteral("Message removed: spam or advertising"));
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(section()->trailingKey(), QStringLiteral("send"));

    // Once a message was sent again, the plain hint is back.
    fields.message = QStringLiteral("again");
    panel->setFields(fields);
    EXPECT_EQ(editor()->placeholderText(), QStringLiteral("Add your thoughts..."));
}

TEST_F(PanelFixture, SentMessageIsReadOnlyUntilEdit)
{
    controller.setText(QStringLiteral("lovely"));
    make(Reaction::good, QStringLiteral("lovely"));
    EXPECT_TRUE(section()->isSent());
    EXPECT_TRUE(editor()->isReadOnly());
    EXPECT_EQ(section()->trailingKey(), QStringLiteral("edit"));

    section()->editButton()->activate();
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(section()->trailingKey(), QStringLiteral("send"));
    EXPECT_NE(QApplication::focusWidget(), editor()); // only after the frame
    host.time().flush();
    EXPECT_EQ(QApplication::focusWidget(), editor());

    // A new blank message from the owner edits again, after Send left editing.
    press(editor(), Qt::Key_Return);
    EXPECT_EQ(sends, 1);
    fields.message = QString();
    panel->setFields(fields);
    EXPECT_TRUE(section()->isEditing());
}

// A send keeps the keyboard on the line's own button, never on a segment, where the next key would take the
// reaction and its message back: on Edit when the owner stores the message as it goes, and on Send until an
// owner that stores it later does, then on the Edit that takes Send's place.
TEST_F(PanelFixture, ASendKeepsTheKeyboardOnTheLinesButtonBeforeAndAfterTheOwnerStoresIt)
{
    for (const bool storedAtOnce : {true, false}) {
        SCOPED_TRACE(storedAtOnce ? "stored as it goes" : "stored later");
        delete page;
        controller.setText({});
        make(Reaction::good);
        const auto store = [this] {
            fields.message = controller.text();
            panel->setFields(fields);
        };
        fields.onSend = [&] {
            ++sends;
            if (storedAtOnce)
                store();
        };
        panel->setFields(fields);
        host.time().advance(400ms);
        controller.setText(QStringLiteral("so good"));
        editor()->setFocus(Qt::TabFocusReason);
        press(editor(), Qt::Key_Return);
        if (!storedAtOnce) {
            EXPECT_EQ(QApplication::focusWidget(), section()->sendButton());
            store();
        }
        host.time().advance(400ms);
        EXPECT_TRUE(section()->isSent());
        EXPECT_EQ(QApplication::focusWidget(), section()->editButton());
    }
}

TEST_F(PanelFixture, TypingRebuildsOnlyWhenHasTextFlips)
{
    make(Reaction::skip);
    const int before = section()->rebuildCount();
    editor()->setFocus();
    for (const QChar ch : QStringLiteral("hey"))
        press(editor(), 0, Qt::NoModifier, ch);
    EXPECT_EQ(controller.text(), QStringLiteral("hey"));
    EXPECT_EQ(section()->rebuildCount(), before + 1);
    controller.setText(QStringLiteral("   "));
    EXPECT_EQ(section()->rebuildCount(), before + 2);
    EXPECT_FALSE(section()->sendButton()->isEnabled());
}

} // namespace
} // namespace qb
