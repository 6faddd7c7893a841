#include "core/widgets/reaction/panel/message_section.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/reaction/panel/trailing_swap.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_tooltip.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kEditGlyph = LucideGlyph::pencilLine;
constexpr char32_t kSendGlyph = LucideGlyph::arrowUp;
const QString kEditKey = QStringLiteral("edit");
const QString kSendKey = QStringLiteral("send");
// The text area pads its lines by 6 px itself; this makes 12 above and below.
constexpr int kFieldPadding = 6;
// The line's ring: round at the bottom as the panel's corners it lies in, less at the top under the segments.
constexpr qreal kRingTop = 12;
constexpr qreal kRingBottom = 24;

bool blank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

MessageSection::MessageSection(Fields fields, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _field(new KitTextArea(_fields.messageController, 1, 4)),
      _edit(new KitIconButton(KitButton::Variant::ghost, kEditGlyph, 16, QStringLiteral("Edit"))),
      _send(new KitIconButton(KitButton::Variant::ghost, kSendGlyph, 16, QStringLiteral("Send"))),
      _editTip(new KitTooltip(_edit, QStringLiteral("Edit"), 4)),
      _sendTip(new KitTooltip(_send, QStringLiteral("Send"), 4)), _swap(new TrailingSwap),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { rebuild(); })
{
    _field->setBare(true);
    FocusRing::whileEditing(this, _field->editorWidget(),
                            {RoundedBorder::Kind::roundedSuperellipse,
                             BorderRadius({kRingTop, kRingTop}, {kRingTop, kRingTop}, {kRingBottom, kRingBottom},
                                          {kRingBottom, kRingBottom}),
                             {}});
    _field->editor()->installEventFilter(this);
    _edit->setOnPressed([this] { _startEditing(); });
    _send->setOnPressed([this] { _handleSend(); });
    _swap->addView(kEditKey, _edit);
    _swap->addView(kSendKey, _send);

    auto* fieldBox = new QVBoxLayout;
    fieldBox->setContentsMargins(0, kFieldPadding, 0, kFieldPadding);
    fieldBox->addWidget(_field);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 6, 4);
    row->setSpacing(0);
    row->addLayout(fieldBox, 1);
    row->addSpacing(4);
    auto* buttonBox = new QVBoxLayout;
    buttonBox->setContentsMargins(0, 0, 0, 2);
    buttonBox->addWidget(_swap);
    row->addLayout(buttonBox);
    row->setAlignment(buttonBox, Qt::AlignBottom);

    if (_fields.messageController) {
        _hasText = !_fields.messageController->text().trimmed().isEmpty();
        connect(_fields.messageController, &TextFieldController::valueChanged, this, &MessageSection::_onTextChanged);
    }
    _editing = !_hasSentMessage();
    rebuild();
}

MessageSection::~MessageSection() = default;

void MessageSection::setFields(Fields fields)
{
    const bool newBlank = fields.message != _fields.message && blank(fields.message);
    _fields = std::move(fields);
    if (newBlank)
        _editing = true;
    rebuild();
}

void MessageSection::renew(Fields fields)
{
    _fields = std::move(fields);
    _hasText = _fields.messageController && !_fields.messageController->text().trimmed().isEmpty();
    _editing = !_hasSentMessage();
    rebuild(false);
}

bool MessageSection::_hasSentMessage() const
{
    return !blank(_fields.message);
}

void MessageSection::_onTextChanged()
{
    const bool hasText = _fields.messageController && !_fields.messageController->text().trimmed().isEmpty();
    if (hasText == _hasText)
        return;
    _hasText = hasText;
    rebuild();
}

void MessageSection::_handleSend()
{
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("reaction message"));
    const FocusHandOver held = FocusHandOver::ofFocusIn(this);
    if (_fields.onSend)
        _fields.onSend();
    _editing = false;
    rebuild();
    // The keys that sent go on to the line's own button (Edit once the message is stored), never to a control
    // that would take back what was just sent, such as the chosen reaction.
    if (!held.isEmpty())
        held.to(_swap->shownView());
}

void MessageSection::_startEditing()
{
    _editing = true;
    rebuild();
    QTimer::singleShot(0, this, [this] {
        if (_fields.messageController)
            _fields.messageController->requestFocus();
    });
}

QString MessageSection::trailingKey() const
{
    return _swap->key();
}

QString MessageSection::hint(Language language) const
{
    const AppLocalizationsScope* scope = _localizations.get();
    if (_fields.messageRemoved && !_hasSentMessage() && scope)
        return WidgetTexts::removedMessage(*_fields.messageRemoved, language, true);
    return WidgetTexts::messageHint(language);
}

void MessageSection::rebuild(bool animated)
{
    ++_rebuilds;
    const AppLocalizationsScope* scope = _localizations.get();
    const Language language = scope ? scope->localizations().language() : Language::en;
    const bool sent = isSent();
    const QString shownHint = hint(language);
    _field->setHint(shownHint);
    // A hint is no name to assistive technology: the field is named by what it asks for.
    _field->editor()->setAccessibleName(shownHint);
    _field->setReadOnly(sent);
    const QString edit = WidgetTexts::edit(language);
    const QString send = WidgetTexts::send(language);
    _edit->setAccessibleName(edit);
    _editTip->setText(edit);
    _send->setAccessibleName(send);
    _sendTip->setText(send);
    _send->setVariant(_hasText ? KitButton::Variant::primary : KitButton::Variant::ghost);
    _send->setEnabled(_hasText);
    QWidget* leaving = _swap->shownView();
    const bool held = leaving && leaving->hasFocus();
    _swap->showView(sent ? kEditKey : kSendKey, animated);
    // The button that gives way hands the keyboard to the one that takes its place (Send to Edit once the
    // message is stored), before it fades out and Qt sends the focus elsewhere.
    if (QWidget* shown = _swap->shownView(); held && shown != leaving && FocusHandOver::canTake(shown))
        shown->setFocus(Qt::OtherFocusReason);
}

bool MessageSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _field->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                // A plain line break, never the editor's own soft one.
                if (!_field->editor()->isReadOnly())
                    _field->editor()->textCursor().insertText(QStringLiteral("\n"));
            } else if (_hasText && !isSent()) {
                // Enter follows the Send button: it sends only while Send is enabled.
                _handleSend();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qb
