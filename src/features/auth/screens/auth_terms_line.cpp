/*
 * Shows the terms sentence with two links, drawn from a text document of its own instead of by the
 * label. `compose()` gives the label and the document the same markup; the label still handles
 * mouse, keyboard and selection, while the document supplies the painting and the places of the
 * link words. Focus rings and the accessible links both build on `linkWords()` and
 * `focusedLink()`. A click, a key and an accessible press all end in `openLink()`.
 */
#include "features/auth/screens/auth_terms_line.h"

#include "core/app/links/site_links.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"
#include "features/auth/auth_texts.h"
#include "features/auth/screens/link_words.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QTextDocumentFragment>

namespace qb {

namespace {

// The ring stands this far about a link's words, clear of their glyphs; the line keeps as much room
// about its text, so a ring never leaves it.
constexpr QMargins kRingRoom(3, 2, 3, 2);
constexpr qreal kRingRadius = 4;

// One link of the line: it has no widget of its own, so it answers for itself.
class TermsLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TermsLinkAccessible(AuthTermsLine* line, int index) : _line(line), _index(index) {}

    // The interface is held by Qt's cache and can outlive the line, so the line is a guarded
    // pointer that is checked before use.
    bool isValid() const override { return _line; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _line ? _line->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_line); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return _line && kind == QAccessible::Name ? _line->linkText(_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Around the link's words, over both lines where it wraps.
    QRect rect() const override
    {
        if (!_line)
            return {};
        // The union of all parts: pieces at (200, 0) sized 60 x 16 and at (0, 16) sized 40 x 16
        // give one box from (0, 0) of 260 x 32. It is moved to screen coordinates, which
        // accessibility works in.
        QRectF words;
        for (const QRectF& part : _line->linkWords(_index))
            words |= part;
        return words.toAlignedRect().translated(_line->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        state.focused = _line && _line->focusedLink() == _index;
        state.disabled = _line && !_line->isEnabled();
        state.invisible = !_line || !_line->isVisible();
        return state;
    }
    // Qt finds the press action only through this cast.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (_line && action == pressAction())
            _line->activateLink(_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<AuthTermsLine> _line;
    int _index;
};

// The line as text with its two links as children.
class TermsLineAccessible final : public QAccessibleWidget {
public:
    // Registers the links at once, so that each has an id under which Qt can return the same
    // interface every time.
    explicit TermsLineAccessible(AuthTermsLine* line) : QAccessibleWidget(line, QAccessible::StaticText)
    {
        for (int i = 0; i < AuthTermsLine::linkCount; ++i) {
            auto* link = new TermsLinkAccessible(line, i);
            _links.append(QAccessible::registerAccessibleInterface(link));
        }
    }
    ~TermsLineAccessible() override
    {
        // The cache owns the registered links, so they are removed by id and never deleted
        // directly.
        for (const QAccessible::Id id : std::as_const(_links))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The sentence as read, without its markup.
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        return QTextDocumentFragment::fromHtml(static_cast<QLabel*>(widget())->text()).toPlainText();
    }
    int childCount() const override { return int(_links.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // An index out of range gives null.
        return index >= 0 && index < _links.size() ? QAccessible::accessibleInterface(_links[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < _links.size(); ++i) {
            if (QAccessible::accessibleInterface(_links[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int focused = static_cast<AuthTermsLine*>(widget())->focusedLink();
        return focused < 0 ? nullptr : child(focused);
    }

private:
    QList<QAccessible::Id> _links;
};

// Qt offers the factory objects of other classes too; null leaves those to the other factories.
QAccessibleInterface* termsLineAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(AuthTermsLine::staticMetaObject.className()))
        return nullptr;
    auto* line = qobject_cast<AuthTermsLine*>(object);
    return line ? new TermsLineAccessible(line) : nullptr;
}

QString span(const QString& text, const QColor& color)
{
    // Escaped, so that an ampersand or angle bracket in a text is shown and not read as markup.
    // Both values go in with one `arg()` call, which does not look for placeholders inside the
    // text it has just inserted.
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

QString link(const QString& href, const QString& text, const QColor& color)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
        .arg(href, color.name(), text.toHtmlEscaped());
}

// Index 0 is the terms and 1 the privacy policy, the same order as in `linkText()`.
QString hrefOf(int index)
{
    return QString::fromLatin1(index == 0 ? AuthTermsLine::termsHref : AuthTermsLine::privacyHref);
}

// Drops what the open returns, leaving a plain task to detach. The address is taken by value, as
// the caller's copy is gone before the task ends.
QCoro::Task<> openIgnoringResult(QUrl url)
{
    co_await SiteLinks::open(std::move(url));
}

} // namespace

AuthTermsLine::AuthTermsLine(QWidget* parent)
    : QLabel(parent), _keyboard(new KeyboardFocus(this, [this] { update(); })),
      _theme(this, &ThemeScope::themeSettled, [this](ThemeScope&) { compose(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { compose(); })
{
    // A local static is initialised once, so the factory is installed with the first line made and
    // not again with later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(termsLineAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setTextFormat(Qt::RichText);
    // Keeps the label from opening links by itself; they arrive through `linkActivated` instead.
    setOpenExternalLinks(false);
    // Text cannot be selected with the mouse, which `focusedLink()` counts on when it reads the
    // selection as the focused link.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter);
    setContentsMargins(kRingRoom);
    // A document has a margin of its own by default. It is taken away, and alignment and wrapping
    // are set as on the label, so that the painted words lie where the label looks for clicks.
    _laidOut.setDocumentMargin(0);
    QTextOption wrapped(Qt::AlignHCenter);
    wrapped.setWrapMode(QTextOption::WordWrap);
    _laidOut.setDefaultTextOption(wrapped);
    connect(this, &QLabel::linkActivated, this, &AuthTermsLine::openLink);
}

QString AuthTermsLine::linkText(int index) const
{
    const Language language = AppLocalizationsScope::languageAt(this);
    return index == 0 ? AuthTexts::termsOfService(language) : AuthTexts::privacyPolicy(language);
}

// A label keeps the link the keyboard is on selected.
int AuthTermsLine::focusedLink() const
{
    // Finds the link by comparing the selected text with each link's text, so `linkText()` has to
    // give the very words `compose()` put in. -1 means no link has the focus.
    if (!hasFocus() || !hasSelectedText())
        return -1;
    for (int i = 0; i < linkCount; ++i) {
        if (selectedText() == linkText(i))
            return i;
    }
    return -1;
}

QList<QRectF> AuthTermsLine::linkWords(int index) const
{
    QList<QRectF> words = qb::linkWords(_laidOut, hrefOf(index));
    // The document counts from its own corner; the label's contents begin further in, by the room
    // kept for the ring.
    for (QRectF& part : words)
        part.translate(contentsRect().topLeft());
    return words;
}

QList<QRectF> AuthTermsLine::outlineBoxes() const
{
    const int focused = focusedLink();
    if (focused < 0 || !_keyboard->visible())
        return {};
    QList<QRectF> boxes = linkWords(focused);
    // Grown by 3 px at the sides and 2 above and below, then cut to the widget: words at (10, 4)
    // sized 50 x 14 get a ring at (7, 2) sized 56 x 18. A wrapped link gets one for each part.
    for (QRectF& box : boxes)
        box = (box + kRingRoom).intersected(QRectF(rect()));
    return boxes;
}

// Tabbing in lands on a link at once rather than on the line as a whole.
void AuthTermsLine::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Forward goes to the first link, backward to the last. A focus that comes by mouse or from
    // code is left as it is.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}

void AuthTermsLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The document wraps only at the width it is told, so it has to follow each resize or its
    // lines would part from the label's.
    _laidOut.setTextWidth(contentsRect().width());
}

// Painted from our own layout rather than by the label, which would mark the link the keyboard is on
// with Qt's dotted rectangle.
void AuthTermsLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.save();
    painter.translate(contentsRect().topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    _laidOut.documentLayout()->draw(&painter, context);
    // Undoes the shift before the rings are drawn, since `outlineBoxes()` already answers in
    // widget coordinates.
    painter.restore();
    const KitTheme* kit = KitThemeScope::maybeOf(this);
    if (!kit)
        return;
    for (const QRectF& box : outlineBoxes())
        FocusOutline::paint(painter, box, AppShapes::of(kRingRadius), *kit);
}

void AuthTermsLine::activateLink(int index)
{
    openLink(hrefOf(index));
}

void AuthTermsLine::openLink(const QString& href)
{
    // Whatever is not the terms link opens the privacy policy; the line makes no third kind of
    // link.
    const QUrl url = href == QLatin1String(termsHref) ? SiteLinks::termsOfService() : SiteLinks::privacyPolicy();
    spawnDetached(openIgnoringResult(url), QStringLiteral("open a terms page"));
}

// Builds the sentence anew for the current language and theme. The colours are written into the
// markup, so a change of theme needs new markup and not just a repaint.
void AuthTermsLine::compose()
{
    // Without a theme there are no styles to read, and the text stays as it was.
    if (!_theme.get())
        return;
    const Language language = AppLocalizationsScope::languageAt(this);
    const TextStyle& muted = AppThemeContext::textMuted(this).labelMedium;
    const TextStyle& normal = AppThemeContext::textTheme(this).labelMedium;
    const QColor mutedColor = muted.color.value_or(palette().color(QPalette::WindowText));
    const QColor linkColor = normal.color.value_or(palette().color(QPalette::WindowText));
    setFont(muted.font());
    setText(span(AuthTexts::termsLead(language), mutedColor) +
            link(QString::fromLatin1(termsHref), AuthTexts::termsOfService(language), linkColor) +
            span(AuthTexts::termsJoin(language), mutedColor) +
            link(QString::fromLatin1(privacyHref), AuthTexts::privacyPolicy(language), linkColor));
    // The document takes over the label's font and finished markup, so this must come after
    // `setFont()` and `setText()`; otherwise the two layouts would break lines differently.
    _laidOut.setDefaultFont(font());
    _laidOut.setHtml(text());
}

} // namespace qb
