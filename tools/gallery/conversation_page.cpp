/*
 * Lays out seven sample letters and one reaction sheet in a panel, then shows two such panels side
 * by side in different themes and languages. Each letter starts from a helper that fills in only
 * id, direction, media and time, and the panel then sets the fields that its case is about. The
 * letters go through one local function that adds the caption and the callbacks. Both panels share
 * one controller on mock services, which the reaction sheets need.
 */
#include "conversation_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/di/dependencies.h"
#include "core/utils/async/clock.h"
#include "core/utils/controllers/make_controller.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "features/mail/conversation/state/conversation_state_controller.h"
#include "gallery_mock_services.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QGridLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kLettersWidth = 520;
constexpr int kSheetWidth = 440;

// The art argument becomes the track's id, so each sample passes a different letter to stay
// distinct. Names are read as UTF-8 and may hold any script, while the id is read as Latin-1.
Media sampleTrack(const char* name, const char* artist, const char* art)
{
    Track track;
    track.id = QString::fromLatin1(art);
    track.status = MediaStatus::ready;
    track.name = QString::fromUtf8(name);
    track.artistName = QString::fromUtf8(artist);
    return Media(track);
}

// Makes a letter with just the basics; every optional field starts empty and callers set what they
// need by name. The values are given by position, so a field added to or moved within the item
// must be matched here.
ConversationItem sampleLetter(const char* id, ConversationDirection direction, Media media, qint64 minutesAgo)
{
    const Timestamp now = Clock::current().now();
    // Times count back from the current clock, so the letters keep their ages on every run. A
    // minute is 60,000,000 microseconds, and 300 minutes make 18,000,000,000, which is too large
    // for 32 bits and is why the argument is a qint64.
    const Timestamp at = Timestamp::fromMicros(now.micros - minutesAgo * 60'000'000, now.utc).toLocal();
    return {QString::fromLatin1(id),
            direction,
            std::move(media),
            std::nullopt,
            std::nullopt,
            std::nullopt,
            at,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt};
}

} // namespace

ConversationPanel::ConversationPanel(Brightness brightness, QLocale::Language language,
                                     std::shared_ptr<ConversationStateController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller))
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    // The scopes come before the letters and the sheet, which are then built under this panel's
    // own theme and language.
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    GalleryStage::kitScope(this, *theme);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(language)));
    new ViewPaddingScope(this, QMarginsF());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);
    const bool ru = language == QLocale::Russian;

    Correspondent theo;
    theo.id = QStringLiteral("user-theo");
    theo.username = QStringLiteral("theo");
    theo.name = QStringLiteral("Theo");

    using D = ConversationDirection;
    // From here on the ages fall from 300 minutes to 5, so the letters run from oldest to newest
    // down the column.
    ConversationItem root = sampleLetter("sent-001", D::sent, sampleTrack("Night Drive", "Juniper Vale", "a"), 300);
    root.vibe = Vibe::peacefulness;
    root.note = ru ? QStringLiteral("Для дороги домой") : QStringLiteral("For the drive home");
    root.reaction = Reaction::fire;
    root.reactionMessage = ru ? QStringLiteral("Крутил три раза подряд") : QStringLiteral("Played it three times");
    ConversationItem reply =
        sampleLetter("lib-reply-001", D::received, sampleTrack("Paper Lanterns", "Tide Pool", "b"), 200);
    // The reply names its original by id only. The quoted letter itself is passed separately as
    // repliedLetter when the row is added, and the two have to agree.
    reply.replyTo = ReplyReference{.shareId = root.id, .mediaName = std::nullopt};
    reply.reaction = Reaction::good;
    ConversationItem plain = sampleLetter("sent-011", D::sent, sampleTrack("Long Winter Road", "Ada", "c"), 150);
    ConversationItem prompted = sampleLetter("recv-3", D::received, sampleTrack("Tide", "Hana", "d"), 90);
    ConversationItem removed = sampleLetter("mod-1", D::received, sampleTrack("Static", "Gus", "e"), 60);
    // The note stays empty and only the rule for its removal is set. The reaction is kept although
    // its message is marked as removed too.
    removed.noteRemoved = ModerationRule::spam;
    removed.reaction = Reaction::maybe;
    removed.reactionMessageRemoved = ModerationRule::harassment;
    ConversationItem mine = sampleLetter("mod-2", D::sent, sampleTrack("Embers", "Cyrus", "f"), 30);
    mine.noteRemoved = ModerationRule::spam;
    ConversationItem awaited = sampleLetter("sent-20", D::sent, sampleTrack("Lighthouse", "Ivo", "g"), 5);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(24);
    auto* letters = new QWidget;
    letters->setFixedWidth(kLettersWidth);
    auto* column = new QVBoxLayout(letters);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Takes the fields by value, so it can complete them and move them into the letter without
    // changing what the caller passed. The correspondent and the callbacks are filled in here,
    // which lets each call below state only what is special about its case.
    const auto add = [&](const char* caption, ThreadLetter::Fields fields) {
        column->addWidget(GalleryStage::caption(QString::fromLatin1(caption)));
        fields.correspondent = theo;
        fields.onReply = [] {};
        fields.onShowChain = [] {};
        fields.onExitChain = [] {};
        // Forward and react are set for received letters only; on sent ones the callbacks stay
        // empty. The direction has to be read before the fields are moved into the widget below.
        if (fields.letter.direction == D::received) {
            fields.onForward = [] {};
            fields.onReact = [] {};
        }
        column->addWidget(new ThreadLetter(std::move(fields)));
    };
    add("Sent, vibe, note, their reaction with a message", {.letter = root});
    add("Received reply with its quote, my reaction, highlighted",
        {.letter = reply, .repliedLetter = root, .highlighted = true});
    add("Sent, no reaction, dimmed outside the chain", {.letter = plain, .dimmed = true});
    add("Received, asking for a reaction", {.letter = prompted, .prompt = true});
    add("Removed note and removed message", {.letter = removed});
    add("My removed note; waiting", {.letter = mine});
    add("Newest sent, waiting", {.letter = awaited, .awaiting = true});
    column->addStretch();
    row->addWidget(letters, 0, Qt::AlignTop);

    auto* sheetColumn = new QVBoxLayout;
    sheetColumn->addWidget(GalleryStage::caption(QStringLiteral("Reaction sheet with a message")));
    // A copy, so the message appears in the sheet while the reply itself keeps its reaction
    // without one.
    ConversationItem answered = reply;
    answered.reactionMessage = ru ? QStringLiteral("Спасибо, очень тепло") : QStringLiteral("Such a warm mix, thanks");
    // The sheet is given a reference to the controller and no share in it, so the controller has
    // to be kept alive elsewhere.
    auto* sheet = new ReactionSheet(*_controller, answered, [] {});
    sheet->setFixedWidth(kSheetWidth);
    sheetColumn->addWidget(sheet);
    sheetColumn->addStretch();
    row->addLayout(sheetColumn);
    new OverlayHost(this);
}

int showThreadLetters(QTextStream& out, const QString& screenshot, int okCode)
{
    // Declared first and so destroyed last: the folder is deleted with this object, after the
    // window and the controller are gone.
    QTemporaryDir folder;
    const auto api = mockServices(folder)->api();
    // Declared before the window, so it outlives the panels. A panel releases its own share before
    // its child widgets are deleted, and this one still holds the controller while the sheets go.
    const auto controller = makeController<ConversationStateController>(api, QStringLiteral("user-theo"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay thread letters"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(new ConversationPanel(Brightness::light, QLocale::English, controller), 0, 0);
    grid->addWidget(new ConversationPanel(Brightness::dark, QLocale::Russian, controller), 0, 1);
    window.resize(grid->sizeHint());
    // Nothing has to be pressed or opened on this page, so the script is empty.
    return showPage(window, screenshot, out, okCode, 600, [] {});
}

} // namespace qb
