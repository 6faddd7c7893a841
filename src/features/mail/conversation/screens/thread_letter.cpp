/*
 * Shows one letter of a conversation: a bubble, a reaction chip or a prompt for one over its lower
 * edge, and a waiting line. New fields pass from setFields() to follow(), which switches the
 * dimmed state and its fade, and on to rebuild(), which makes the parts anew, describes them for
 * assistive technology and places them. Language and lens changes enter at rebuild(), while a
 * theme change only recolours. measure() works out the boxes for a width, and both the reported
 * height and place() use it, so the two agree.
 */
#include "features/mail/conversation/screens/thread_letter.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/data/models/report_target.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/note_quote.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/ghost_reaction_reply.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/screens/reaction_reply.h"
#include "features/mail/conversation/screens/reply_quote.h"
#include "features/mail/conversation/screens/track_line.h"
#include "features/mail/mail_texts.h"
#include "toolkit/content_effect.h"
#include "toolkit/press_core.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>

namespace qb {

namespace {

constexpr char32_t kLetterReactGlyph = LucideGlyph::smilePlus;
constexpr char32_t kLetterReplyGlyph = LucideGlyph::reply;
constexpr char32_t kLetterForwardGlyph = LucideGlyph::forward;
constexpr char32_t kLetterChainGlyph = LucideGlyph::link;
constexpr char32_t kLetterReportGlyph = LucideGlyph::flag;
constexpr char32_t kLetterClockGlyph = LucideGlyph::clock;
constexpr int kLetterPartGap = 12;
constexpr int kLetterWaitingGap = 6;
constexpr int kLetterDimMs = 300;
constexpr int kLetterEntryMs = 200;
constexpr qreal kLetterEntryFrom = 0.7;

// The words a part of the letter shows, in order.
QString wordsIn(const QWidget* part)
{
    // Visibility is tested relative to the part, so the words can be gathered before the letter
    // itself is on screen.
    QStringList words;
    for (const QWidget* widget : part->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(part))
            continue;
        if (const auto* text = dynamic_cast<const KitReadableText*>(widget))
            words.append(text->readableText());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            words.append(label->text());
    }
    // Empty texts are dropped, and simplified() turns line breaks inside a text into single
    // spaces.
    words.removeAll(QString());
    return words.join(QLatin1Char(' ')).simplified();
}

} // namespace

// What the context-actions region holds: the letter's parts, placed by the letter.
class ThreadLetter::Body : public QWidget {
public:
    explicit Body(ThreadLetter* letter) : _letter(letter) {}

protected:
    // The parts are children of this widget, so its own resize, not the letter's, is the moment to
    // place them.
    void resizeEvent(QResizeEvent*) override { _letter->place(); }

private:
    ThreadLetter* _letter;
};

// Lies over the whole letter while it is dimmed: a tap, Enter or Space leaves the chain, and the parts
// below get neither taps nor the context-menu gestures. Announced as a button named by the media.
class ThreadLetter::Shield : public QWidget, public KitAccessibleControl {
public:
    explicit Shield(ThreadLetter* letter)
        : QWidget(letter), _letter(letter),
          _press(
              this, [this](PressCore::Trigger) { exit(); }, [] {}, {.slop = {}, .pointer = true})
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // Starts hidden; follow() shows it while the letter is dimmed.
        hide();
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return _letter->_fields.letter.media.name().value_or(QString()); }
    bool accessiblePress() override
    {
        // Goes through the same press core as a tap, so both end in exit().
        _press.activate(PressCore::Trigger::accessible);
        return true;
    }

protected:
    bool event(QEvent* event) override
    {
        // The press core sees each event first. Mouse and context-menu events it leaves are then
        // accepted here, because Qt would offer ignored ones to the parent, which is the letter.
        if (_press.handle(event))
            return true;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            // Secondary clicks and long presses stop here.
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

private:
    void exit()
    {
        // Looked up at the moment of the press, since setFields() may have replaced the callbacks
        // since the shield was made.
        if (_letter->_fields.onExitChain)
            _letter->_fields.onExitChain();
    }

    ThreadLetter* _letter;
    PressCore _press;
};

// The boxes are measured as for a left-to-right layout; place() mirrors them where needed. A box
// stays null when its part is absent.
struct ThreadLetter::Geometry {
    QRect bubble;
    QRect chip;
    QRect waiting;
    int height = 0;
};

ThreadLetter::ThreadLetter(Fields fields, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _body(new Body(this)),
      _region(new ContextActionsRegion(
          _body, [this] { return menuActions(); }, _fields.letter.media.name(), !_fields.dimmed, this)),
      _shield(new Shield(this)), _bubble(new LetterBubble(_body)), _effect(new ContentEffect(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refreshFill(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { rebuild(); }),
      _lens(this, &TrackLensScope::overrideChanged, [this](TrackLensScope&) { rebuild(); })
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setGraphicsEffect(_effect);

    _dim.setDuration(kLetterDimMs);
    _dim.setEasingCurve(QEasingCurve::OutCubic);
    // The opacity applies to the letter as a whole, so the bubble, chip and waiting line fade
    // together.
    connect(&_dim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _effect->setOpacity(value.toReal()); });
    // A letter created dimmed starts at its final opacity. The follow() call below does start the
    // fade, but from that value to the same value, so nothing visibly changes.
    _effect->setOpacity(_fields.dimmed ? dimmedOpacity : 1);

    _entry.setDuration(kLetterEntryMs);
    // This curve overshoots its end value, so the chip briefly grows beyond full size before
    // settling. The opacity is clamped for that reason, while the scale is left to overshoot.
    _entry.setEasingCurve(QEasingCurve::OutBack);
    _entry.setStartValue(kLetterEntryFrom);
    _entry.setEndValue(1.0);
    connect(&_entry, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // A rebuild can take the chip away while the animation is still running.
        if (!_chipEffect || !_chip)
            return;
        const qreal t = value.toReal();
        _chipEffect->setScale(t, t, QRectF(_chip->rect()).center());
        _chipEffect->setOpacity(std::clamp(t, 0.0, 1.0));
    });
    // No earlier reaction is passed, so a letter created with one plays the chip's entrance.
    follow(false, std::nullopt);
}

QWidget* ThreadLetter::shield() const
{
    return _shield;
}

ThreadLetter::~ThreadLetter() = default;

bool ThreadLetter::isSent() const
{
    return _fields.letter.direction == ConversationDirection::sent;
}

// A std::function cannot be compared for equality, so callbacks count as changed only when one
// appears or disappears. Values such as the highlight are left out of the comparison, because a
// refill is enough for them.
void ThreadLetter::setFields(Fields fields)
{
    // These two are saved before the new fields overwrite them; follow() needs them to tell what
    // changed.
    const bool wasDimmed = _fields.dimmed;
    const std::optional<Reaction> reactionBefore = _fields.letter.reaction;
    // The parts are made again only when what they show changed, so a list that applies its rows again
    // (a highlight, the jump button) keeps the keyboard focus inside the letter.
    const bool sameParts = fields.letter == _fields.letter && fields.correspondent == _fields.correspondent &&
                           fields.repliedLetter == _fields.repliedLetter && fields.dimmed == _fields.dimmed &&
                           fields.awaiting == _fields.awaiting && fields.prompt == _fields.prompt &&
                           bool(fields.onReact) == bool(_fields.onReact) &&
                           bool(fields.onShowChain) == bool(_fields.onShowChain);
    // Stored even when the parts are kept: refreshFill() reads the highlight from here, and the
    // menu and the shield read their callbacks from here when used.
    _fields = std::move(fields);
    if (sameParts) {
        refreshFill();
        return;
    }
    follow(wasDimmed, reactionBefore);
}

void ThreadLetter::follow(bool wasDimmed, std::optional<Reaction> reactionBefore)
{
    _region->setActionsEnabled(!_fields.dimmed);
    _shield->setVisible(_fields.dimmed);
    // Keeps the shield above the region, its sibling, so that it receives the input first.
    _shield->raise();
    if (wasDimmed != _fields.dimmed) {
        _dim.stop();
        // Starts from the opacity reached so far. If a fade is turned round halfway, at 0.8 say,
        // the new one leaves from 0.8 instead of jumping.
        _dim.setStartValue(_effect->opacity());
        _dim.setEndValue(_fields.dimmed ? dimmedOpacity : 1.0);
        _dim.start();
    }
    // Comes before the entrance below, so the animation's values reach the new chip and not the
    // one being replaced.
    rebuild();
    // The chip enters again only when the reaction itself changes.
    if (_fields.letter.reaction && reactionBefore != _fields.letter.reaction) {
        _entry.stop();
        _entry.start();
    }
}

void ThreadLetter::refreshFill()
{
    const ThemeScope* theme = _theme.get();
    // Without a theme the colours stay as they are; the theme link calls again on a change.
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor container = scheme.surfaceContainer.value_or(scheme.surface);
    // The tint marks a letter sent to somebody else. In a conversation with oneself both
    // directions keep the plain container colour.
    QColor fill = isSent() && !_fields.correspondent.isSelf ? AppPalette::tint(scheme.primary, container) : container;
    // Laid over the colour chosen above, so a highlighted sent letter still differs from a
    // highlighted received one.
    if (_fields.highlighted)
        fill = AppPalette::wash(scheme.primary, fill);
    _bubble->setFill(fill);
    // The track line is told the bubble's colour too, so both change together. It is null until
    // the first rebuild.
    if (_track)
        _track->setBubble(fill);
    if (_clock)
        _clock->setColor(scheme.onSurfaceVariant);
}

void ThreadLetter::rebuild()
{
    // Reading a link may resolve it, which calls back here: the outer build covers both.
    if (_rebuilding || !_bubble)
        return;
    // Resets the flag on each way out, including the early return below when there are no
    // localizations.
    const QScopedValueRollback guard(_rebuilding, true);
    const AppLocalizationsScope* texts = _texts.get();
    if (!texts)
        return;
    // Needed before the parts are made, because the new track line is given the bubble's fill.
    refreshFill();
    const AppLocalizations& localizations = texts->localizations();
    const Language language = localizations.language();
    const ConversationItem& letter = _fields.letter;
    const bool dimmed = _fields.dimmed;
    // Without a lens above (a bare test window) the stored media shows. Read through the link, so the
    // lens found here is not told as a change once this build is done.
    const auto shownOf = [lens = _lens.get(), this](const Media& media) {
        return lens ? MediaDisplay::asShown(media, this) : media;
    };

    QList<QWidget*> parts;
    QList<int> gaps;
    _quote = nullptr;
    if (letter.replyTo) {
        // The name stored with the reply comes first, and the replied letter's own name only fills
        // in for a missing one. The artwork has no stored counterpart, so it needs the replied
        // letter.
        std::optional<QString> name = letter.replyTo->mediaName;
        std::optional<QString> artwork;
        if (_fields.repliedLetter) {
            const Media replied = shownOf(_fields.repliedLetter->media);
            // The name itself: a media without one leaves "In reply to" alone, not a placeholder title.
            if (!name)
                name = replied.name();
            artwork = replied.artworkUrl();
        }
        // A dimmed letter gets parts with empty callbacks; a tap on it is meant for the shield.
        _quote = new ReplyQuote(name, artwork, dimmed ? std::function<void()>() : _fields.onShowChain, language);
        parts.append(_quote);
        gaps.append(0);
    }
    _track = new TrackLine(letter, shownOf(letter.media), _bubble->fill(), localizations, locale());
    // Takes the gesture out of the Tab order, so the keyboard reaches the shield instead.
    if (dimmed)
        _track->gesture()->setFocusPolicy(Qt::NoFocus);
    parts.append(_track);
    // Each gap is the space above the part at the same index, and the first is 0. Quote, track and
    // note give 0, 12, 12; a track alone gives 0. The size is read after the append, so above 1
    // means a quote came first.
    gaps.append(parts.size() > 1 ? kLetterPartGap : 0);
    // A note that is present wins over a removal; an empty one counts as absent.
    _note = nullptr;
    if (letter.note && !letter.note->isEmpty())
        _note = new NoteQuote(*letter.note);
    else if (letter.noteRemoved)
        _note = new RemovedNote(*letter.noteRemoved, isSent());
    if (_note) {
        parts.append(_note);
        gaps.append(kLetterPartGap);
    }
    _bubble->setParts(parts, gaps, dimmed ? std::function<void()>() : _fields.onReact,
                      letter.media.name().value_or(QString()));

    // The pointers are cleared as well as the widgets discarded, since measure(), place() and the
    // entrance animation test them to see which parts exist. The clock and the chip's effect
    // belong to discarded widgets, so they are only cleared.
    discard(_chip);
    discard(_ghost);
    discard(_waiting);
    _chip = nullptr;
    _ghost = nullptr;
    _waiting = nullptr;
    _clock = nullptr;
    _chipEffect = nullptr;
    // A letter has either the chip or the prompt, not both, which lets measure() and place() treat
    // them as one slot.
    if (letter.reaction) {
        _chip = new ReactionReply({.reaction = *letter.reaction,
                                   .message = letter.reactionMessage,
                                   .messageRemoved = letter.reactionMessageRemoved,
                                   .sent = isSent(),
                                   .onTap = dimmed ? std::function<void()>() : _fields.onReact},
                                  language, _body);
        _chipEffect = new ContentEffect(_chip);
        // The chip takes ownership of the effect, so the effect goes when the chip does.
        _chip->setGraphicsEffect(_chipEffect);
        // A rebuild in the middle of the entrance continues at the current value; otherwise the
        // new chip would flash at full size for a frame.
        const qreal t = _entry.state() == QAbstractAnimation::Running ? _entry.currentValue().toReal() : 1.0;
        // The chip has no final size yet, so the scale's centre is provisional; place() sets the
        // real one.
        _chipEffect->setScale(t, t, QPointF());
        _chipEffect->setOpacity(std::clamp(t, 0.0, 1.0));
    } else if (_fields.prompt && _fields.onReact) {
        _ghost = new GhostReactionReply(dimmed ? std::function<void()>() : _fields.onReact, language, _body);
    }
    if (_fields.awaiting) {
        _waiting = new QWidget(_body);
        auto* row = new QHBoxLayout(_waiting);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kLetterWaitingGap);
        _clock = new KitIcon(kLetterClockGlyph, 12);
        row->addWidget(_clock, 0, Qt::AlignVCenter);
        row->addWidget(themedText(MailTexts::waiting(language), &AppThemeContext::textMuted, &TextTheme::bodySmall), 0,
                       Qt::AlignVCenter);
    }
    // A child added to a parent that is already on screen stays hidden until it is shown.
    for (QWidget* part : {static_cast<QWidget*>(_chip), static_cast<QWidget*>(_ghost), _waiting}) {
        if (part)
            reveal(part);
    }
    // The new track line and glyph take the theme's colours as they stand.
    refreshFill();
    // Runs after the parts are made, because it reads their words back from the widgets.
    describe(language);
    updateGeometry();
    // A letter not shown yet is placed when it shows: the width it has now is seldom the one it gets.
    _unplaced = !isVisible();
    if (!_unplaced)
        place();
}

void ThreadLetter::describe(Language language)
{
    // The letter is read as one control named by its media: the bubble's press area where it has one,
    // else the media's own. Its description says the rest in reading order, and the words it says are
    // not read again on their own.
    QWidget* control = _bubble->area() ? static_cast<QWidget*>(_bubble->area()) : _track->gesture();
    // The order is the reading order: who sent it, the time, the vibe, the subtitle, then the
    // note, the chip and the waiting line where they exist.
    QStringList parts{isSent() ? MailTexts::youSent(language)
                               : MailTexts::personSent(_fields.correspondent.displayName(), language),
                      _track->timeText()->text()};
    if (_track->vibe()) {
        parts.append(_track->vibe()->wordLabel()->text());
        // Its word has just gone into the description and would otherwise be read twice.
        hideFromAccessibility(_track->vibe());
    }
    parts.append(_track->subtitleText()->text());
    for (QWidget* part : {_note, static_cast<QWidget*>(_chip), _waiting}) {
        if (part)
            parts.append(wordsIn(part));
    }
    // Without this an empty text would leave two commas in a row.
    parts.removeAll(QString());
    control->setAccessibleDescription(parts.join(QStringLiteral(", ")));
    for (QWidget* part : {static_cast<QWidget*>(_track), _waiting}) {
        for (QWidget* widget : part ? part->findChildren<QWidget*>() : QList<QWidget*>()) {
            // KitReadableText is a plain interface beside QWidget, so finding it takes a
            // dynamic_cast; a null result just means the widget carries no such text.
            auto* text = dynamic_cast<KitReadableText*>(widget);
            if (text && !speakingControlOf(widget))
                text->setReadBy(control);
        }
    }
}

// The region calls this through a lambda, so the list reflects the fields and the language of that
// moment. Reacting and forwarding appear only with a callback, the chain only for a reply, and
// replying with a track is listed each time.
QList<ContextMenuAction> ThreadLetter::menuActions() const
{
    const Language language = AppLocalizationsScope::languageAt(this);
    QList<ContextMenuAction> actions;
    if (_fields.onReact)
        actions.append({kLetterReactGlyph, MailTexts::react(language), _fields.onReact});
    actions.append({kLetterReplyGlyph, MailTexts::replyWithTrack(language), _fields.onReply});
    if (_fields.onForward)
        actions.append({kLetterForwardGlyph, MailTexts::forward(language), _fields.onForward});
    if (_fields.letter.replyTo)
        actions.append({kLetterChainGlyph, MailTexts::showChain(language), _fields.onShowChain});
    // There has to be something from the other person to report: a received letter, or their
    // reaction to a sent one. A sent letter without a reaction offers no report.
    const bool reportable = !isSent() || _fields.letter.reaction.has_value();
    if (!_fields.correspondent.isSelf && reportable) {
        // The action may outlive the letter, so it holds a guarded pointer and its own copies of
        // the name and id.
        QPointer<const ThreadLetter> self = this;
        const QString name = _fields.correspondent.displayName();
        const QString id = _fields.letter.id;
        actions.append({kLetterReportGlyph, MailTexts::report(language), [self, name, id] {
                            if (self) {
                                // The method is const, so the guarded pointer is too, while the
                                // sheet is given a mutable widget.
                                spawnDetached(showReportSheet(const_cast<ThreadLetter*>(self.data()),
                                                              ReportTargetKind::share, name, id),
                                              QStringLiteral("report letter"));
                            }
                        }});
    }
    return actions;
}

ThreadLetter::Geometry ThreadLetter::measure(int width) const
{
    // The width left between the side paddings, capped by the letter's maximum and held at 0 when
    // the letter is narrower than its padding.
    const int inner = std::max(0, std::min(maxWidth, width) - 2 * sidePadding);
    const int bubbleWidth = std::min(inner, _bubble->naturalWidth());
    const int bubbleHeight = _bubble->heightForWidth(bubbleWidth);
    QSize chip;
    if (_chip) {
        const int chipWidth = std::min(inner, _chip->sizeHint().width());
        // Asked for at the capped width, since a chip made narrower may wrap onto more lines.
        chip = QSize(chipWidth, _chip->heightForWidth(chipWidth));
    } else if (_ghost) {
        chip = _ghost->sizeHint().boundedTo(QSize(inner, QWIDGETSIZE_MAX));
    }
    // Only the width is limited; QWIDGETSIZE_MAX leaves the height free.
    const QSize waiting = _waiting ? _waiting->sizeHint().boundedTo(QSize(inner, QWIDGETSIZE_MAX)) : QSize();
    // The widest part sets a common column that the others align to. An absent part has the
    // default QSize, whose width of -1 cannot win.
    const int content = std::max({bubbleWidth, chip.width(), waiting.width()});
    const bool sent = isSent();
    const int start = sent ? width - sidePadding - content : sidePadding;
    // The bubble and the waiting line keep to the letter's own side and the chip to the other. On
    // a received letter starting at 20 with content 300 wide, the waiting line begins at 20, while
    // a chip 120 wide begins at 20 + 300 - 120 = 200.
    const auto alongBubble = [&](int w) { return sent ? start + content - w : start; };
    const auto opposite = [&](int w) { return sent ? start : start + content - w; };

    Geometry geometry;
    geometry.bubble = QRect(alongBubble(bubbleWidth), 0, bubbleWidth, bubbleHeight);
    int y = bubbleHeight;
    if (chip.isValid() && !chip.isEmpty()) {
        geometry.chip = QRect(opposite(chip.width()), bubbleHeight - chipOverlap, chip.width(), chip.height());
        // QRect::bottom() is the last row inside the box, hence the 1. If the bubble is 80 high
        // and the overlap were 10, a chip 22 high would cover rows 70 to 91, and the next part
        // would start from 92.
        y = geometry.chip.bottom() + 1;
    }
    if (_waiting) {
        // Added below the chip if there is one, else below the bubble.
        y += kLetterWaitingGap;
        geometry.waiting = QRect(alongBubble(waiting.width()), y, waiting.width(), waiting.height());
        y += waiting.height();
    }
    geometry.height = y;
    return geometry;
}

void ThreadLetter::place()
{
    _unplaced = false;
    const Geometry geometry = measure(width());
    // Mirrors a box within the letter for right-to-left layouts, so measure() can reckon in one
    // direction only.
    const auto visual = [this](const QRect& box) { return QStyle::visualRect(layoutDirection(), rect(), box); };
    _bubble->setGeometry(visual(geometry.bubble));
    if (QWidget* chip = _chip ? static_cast<QWidget*>(_chip) : _ghost) {
        chip->setGeometry(visual(geometry.chip));
        // The chip overlaps the bubble's lower edge and has to be painted above it.
        chip->raise();
    }
    if (_waiting)
        _waiting->setGeometry(visual(geometry.waiting));
    // Now that the chip has its size, a running entrance is centred on it instead of on the
    // corner. At rest the scale is 1 and the centre makes no difference.
    if (_chipEffect && _entry.state() == QAbstractAnimation::Running) {
        const qreal t = _entry.currentValue().toReal();
        _chipEffect->setScale(t, t, QRectF(_chip->rect()).center());
    }
}

QSize ThreadLetter::sizeHint() const
{
    return QSize(maxWidth, heightForWidth(maxWidth));
}

int ThreadLetter::heightForWidth(int width) const
{
    return measure(width).height;
}

void ThreadLetter::showEvent(QShowEvent*)
{
    // Makes up for the placing that rebuild() put off while the letter was hidden.
    if (_unplaced)
        place();
}

void ThreadLetter::resizeEvent(QResizeEvent*)
{
    // The region holds the body, and the body's resize is what calls place(). The shield gets the
    // same rectangle so that it covers the whole letter.
    _region->setGeometry(rect());
    _shield->setGeometry(rect());
}

} // namespace qb
