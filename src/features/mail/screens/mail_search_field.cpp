/*
 * Lays a bare text field with a leading glyph and a trailing button over the whole widget, and
 * reports edits, the button and Escape through callbacks given at construction. The text lives in
 * the caller's controller; the widget keeps a copy of the last text it saw, to tell an edit from
 * other value changes and to choose the button's label. An edit runs from the controller through
 * textChanged to the labels and then to the callback. Theme and language changes redo the colours
 * and the labels.
 */
#include "features/mail/screens/mail_search_field.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/mail/mail_texts.h"
#include "morph/shared/morph_shared_element.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace qb {

namespace {

constexpr char32_t kSearchFieldGlyph = LucideGlyph::search;
constexpr int kIconSize = 20;
constexpr int kPrefixStart = 12;
constexpr int kPrefixGap = 8;
constexpr int kSuffixGap = 4;
constexpr int kCloseInset = 8;
constexpr qreal kPill = 9999;
// The flight's surface the field lies on.
constexpr qreal kSurfaceRadius = 20;

// The box starts without a parent, so the caller has to place it under one. Its layout makes
// `child` a child of the box.
QWidget* padded(QWidget* child, QMargins margins)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(margins);
    row->setSpacing(0);
    row->addWidget(child);
    return box;
}

} // namespace

// The list relies on the order of the declarations: `_close` exists before `_closeBox` wraps it,
// and that before `_suffix` takes it. `_text` starts as the controller's present text, so opening
// over an old query does not count as an edit. The controller is held by plain pointer and must
// outlive the field.
MailSearchField::MailSearchField(TextFieldController* controller, std::function<void(const QString&)> onChanged,
                                 std::function<void()> onAction, std::function<void()> onEscape, QWidget* parent)
    : QWidget(parent), _controller(controller), _onChanged(std::move(onChanged)), _onEscape(std::move(onEscape)),
      _text(controller->text()), _field(new KitTextField(controller, KitTextField::Size::medium, this)),
      _glyph(new KitIcon(kSearchFieldGlyph, kIconSize)), _close(new KitIcon(LucideGlyph::x, kIconSize)),
      // Padded only at the sides: the bare field's row is one text line tall, and a squeezed icon would
      // show only the middle of its glyph.
      _closeBox(padded(_close, QMargins(kCloseInset, 0, kCloseInset, 0))),
      _suffix(new TappableArea(std::move(onAction), _closeBox, kPill)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyColors(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { applyTexts(); })
{
    _field->setBare(true);
    _field->setInputKind(KitTextField::InputKind::search);
    _field->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    _field->setAutoFocus(true);
    FocusRing::whileEditing(this, _field->editorWidget(), AppShapes::of(kSurfaceRadius));
    // The element has no size of its own: unsized, the row's layout would give the glyph none.
    auto* glyph = new MorphSharedElement(QString::fromLatin1(glyphElement), MorphSharedFade::none, _glyph);
    glyph->setFixedSize(kIconSize, kIconSize);
    _close->setFixedSize(kIconSize, kIconSize);
    _field->setLeading(padded(glyph, QMargins(kPrefixStart, 0, kPrefixGap, 0)));
    _field->setTrailing(padded(_suffix, QMargins(kSuffixGap, 0, kSuffixGap, 0)));
    // Keys and focus changes go to the editor and not to this widget, so eventFilter picks them up
    // there.
    _field->editorWidget()->installEventFilter(this);
    _valueChanged = connect(controller, &TextFieldController::valueChanged, this, &MailSearchField::textChanged);
    applyTexts();
}

MailSearchField::~MailSearchField()
{
    // The editor gives up its selection as it loses the focus on its way out, after this part of the field has
    // gone; the book's text, which outlives the field, still hears it.
    disconnect(_valueChanged);
}

// Reads `_text`, so textChanged has to store the new text before it redoes the labels. Blanks
// count as empty: "  " gives the close label, " a" the clear label.
QString MailSearchField::suffixLabel() const
{
    const Language language = AppLocalizationsScope::languageAt(this);
    return _text.trimmed().isEmpty() ? MailTexts::close(language) : MailTexts::clear(language);
}

// The controller also signals changes that leave the text alone, such as a lost selection, and
// those stop here. The callback comes last and finds the text and labels already up to date.
void MailSearchField::textChanged()
{
    if (_controller->text() == _text)
        return;
    _text = _controller->text();
    applyTexts();
    _onChanged(_text);
}

void MailSearchField::applyTexts()
{
    const QString hint = MailTexts::searchPeople(AppLocalizationsScope::languageAt(this));
    _field->setHint(hint);
    _field->editorWidget()->setAccessibleName(hint);
    _closeBox->setAccessibleName(suffixLabel());
    _suffix->update();
}

void MailSearchField::applyColors()
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    // Without a variant in the scheme both colours are onSurface, and focus no longer changes the
    // glyph.
    const QColor variant = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    _glyph->setColor(_field->editorWidget()->hasFocus() ? scheme.onSurface : variant);
    _close->setColor(variant);
}

bool MailSearchField::eventFilter(QObject* watched, QEvent* event)
{
    // Qt moves the focus before it sends these events, so hasFocus in applyColors already gives
    // the new answer. The event still goes on to the editor.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        applyColors();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && _onEscape) {
        _onEscape();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MailSearchField::resizeEvent(QResizeEvent*)
{
    _field->setGeometry(rect());
}

} // namespace qb
