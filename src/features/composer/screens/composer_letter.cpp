/*
 * Turns what is typed, pasted or picked into calls on the composer's scope. Typed text goes
 * through valueChanged to _onInputChanged, which sorts links from words and schedules the lookup
 * behind a delay; a paste cancels that delay and looks up directly. Picks and sheets run as
 * detached coroutines that hold the letter by QPointer and test it again after waiting, because
 * the letter may be destroyed meanwhile. _generation and _debounce together decide whether a
 * waiting lookup may still run.
 */
#include "features/composer/screens/composer_letter.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "desktop_kit/text_field_controller.h"
#include "desktop_kit/toaster.h"
#include "features/composer/composer_texts.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/letter_body.h"
#include "features/composer/screens/library_picker_card.h"
#include "features/composer/screens/recipients_card.h"
#include "json/app_exception.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <utility>

namespace qb {

ComposerLetter::ComposerLetter(QWidget* parent) : QWidget(parent), _input(new TextFieldController({}, this))
{
    LetterBody::Callbacks callbacks{
        .shelf =
            {
                .pickRecent =
                    [this](const LastfmRecentTrack& track) {
                        spawnDetached(_pickRecent(this, track), QStringLiteral("recent pick"));
                    },
                .pickLibrary =
                    [this](const LibraryShare& share) {
                        ComposerScope::scopeControllerOf(this).pickFromLibrary(share);
                    },
                .pickCatalog =
                    [this](const TrackSearchResult& hit) {
                        // The closure uses self without a test of its own; _fill tests it just
                        // before running the action.
                        QPointer<ComposerLetter> self = this;
                        spawnDetached(
                            _fill(this,
                                  [self, hit] { return ComposerScope::scopeControllerOf(self).pickSearchResult(hit); }),
                            QStringLiteral("catalogue pick"));
                    },
                .openLibrary = [this] { spawnDetached(_openLibrary(this), QStringLiteral("library picker")); },
            },
        .paste = [this] { _pasteFromClipboard(); },
        .openRecipients = [this] { spawnDetached(_openRecipients(this), QStringLiteral("recipients")); },
        .clearMedia = [this] { _clearTrack(); },
    };
    _body = new LetterBody(_input, std::move(callbacks));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);
    // The value also moves with the caret and the selection (the field taking the focus selects its text):
    // that clears the error line, and only new text searches or resolves again.
    connect(_input, &TextFieldController::valueChanged, this, [this] {
        // The exchange stores the new text and hands back the old one. Going from "ab" to "abc"
        // compares "abc" with "ab" and counts as new text; a caret move then compares "abc" with
        // "abc" and only dismisses the error.
        if (_input->text() != std::exchange(_inputText, _input->text()))
            _onInputChanged(_inputText);
        else
            ComposerScope::scopeControllerOf(this).dismissTrackError();
    });
}

ComposerLetter::~ComposerLetter()
{
    cancelDebounce();
}

bool ComposerLetter::_isLink(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
}

void ComposerLetter::_onInputChanged(const QString& text)
{
    // Comes before any early return, so a lookup waiting for older text is dropped even when the
    // new text schedules nothing.
    cancelDebounce();
    ComposerScope& scope = ComposerScope::scopeControllerOf(this);
    scope.dismissTrackError();
    const QString trimmed = text.trimmed();
    if (_isLink(trimmed)) {
        scope.clearSearch();
        QPointer<ComposerLetter> self = this;
        schedule([self, trimmed] {
            spawnDetached(
                _fill(self, [self, trimmed] { return ComposerScope::scopeControllerOf(self).setUrl(trimmed); }),
                QStringLiteral("link"));
        });
        return;
    }
    // For example, adding a space after a settled query "abc" still trims to "abc", so the results
    // stand and no search is scheduled.
    if (trimmed == scope.state().query && scope.state().searchSettled)
        return;
    scope.setQuery(trimmed);
    QPointer<ComposerLetter> self = this;
    schedule([self, trimmed] {
        spawnDetached(ComposerScope::scopeControllerOf(self).search(trimmed), QStringLiteral("search"));
    });
}

void ComposerLetter::cancelDebounce()
{
    // A waiting lookup holds the generation and stop token it started with. Raising the number
    // makes it stale, and the stop request lets its sleep end early.
    ++_generation;
    _debounce.request_stop();
}

void ComposerLetter::schedule(std::function<void()> action)
{
    // A stop request cannot be taken back, so each wait needs a fresh source. This does not cancel
    // an earlier wait: callers run cancelDebounce first.
    _debounce = std::stop_source();
    spawnDetached(_debounced(this, _generation, _debounce.get_token(), std::move(action)),
                  QStringLiteral("input debounce"));
}

QCoro::Task<> ComposerLetter::_debounced(QPointer<ComposerLetter> self, quint64 generation, std::stop_token stop,
                                         std::function<void()> action)
{
    co_await Sleeper::current().sleep(debounce, stop);
    // Checked after the sleep, whichever way it ended. With changes at 0 ms and 300 ms, the first
    // wait is dropped at 300 ms and the second acts at about 700 ms. Actions rely on this test of
    // self, as they use the pointer unchecked.
    if (!self || stop.stop_requested() || generation != self->_generation)
        co_return;
    action();
}

QCoro::Task<> ComposerLetter::_fill(QPointer<ComposerLetter> self, std::function<QCoro::Task<>()> action)
{
    if (!self)
        co_return;
    bool failed = false;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (const AppException&) {
        failed = true;
    }
    // The toast appears only when another sheet covers the letter; otherwise a failure ends
    // quietly here. Exceptions other than AppException are not caught and pass to whoever runs the
    // task.
    if (!self || !failed || !self->covered())
        co_return;
    showErrorToast(self, ComposerTexts::noMediaAtLink(AppLocalizationsScope::languageAt(self)));
}

bool ComposerLetter::covered() const
{
    // Climbs from the letter to the sheet frame around it, which is the widget the overlay lists
    // as an entry.
    const QWidget* sheet = this;
    while (sheet && !qobject_cast<const AppSheetFrame*>(sheet))
        sheet = sheet->parentWidget();
    OverlayHost* overlay = OverlayHost::maybeOf(this);
    if (!sheet || !overlay)
        return false;
    const QList<QWidget*>& entries = overlay->entries();
    const qsizetype at = entries.indexOf(const_cast<QWidget*>(sheet));
    if (at < 0)
        return false;
    // Later entries count as lying above. With the letter's sheet at index 0, a non-modal entry at
    // 1 is passed over and a modal one at 2 gives true.
    for (qsizetype i = at + 1; i < entries.size(); ++i) {
        if (qobject_cast<KitModalEntry*>(entries[i]))
            return true;
    }
    return false;
}

void ComposerLetter::_pasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty()) {
        KitToast toast;
        toast.title = ComposerTexts::clipboardEmpty(AppLocalizationsScope::languageAt(this));
        Toaster::of(this).show(std::move(toast));
        return;
    }
    _input->setText(text);
    // Must follow setText, whose change report schedules a delayed lookup of this same text.
    // Cancelled earlier, that lookup would run again 400 ms after the direct one below.
    cancelDebounce();
    ComposerScope& scope = ComposerScope::scopeControllerOf(this);
    if (_isLink(text)) {
        scope.clearSearch();
        QPointer<ComposerLetter> self = this;
        spawnDetached(_fill(this, [self, text] { return ComposerScope::scopeControllerOf(self).setUrl(text); }),
                      QStringLiteral("pasted link"));
        return;
    }
    spawnDetached(scope.search(text), QStringLiteral("pasted search"));
}

QCoro::Task<> ComposerLetter::_pickRecent(QPointer<ComposerLetter> self, LastfmRecentTrack track)
{
    auto picking = ComposerScope::scopeControllerOf(self).pickRecentTrack(std::move(track));
    const std::optional<QString> query = co_await std::move(picking);
    // No query means the input is left as it is.
    if (!self || !query)
        co_return;
    // Needed apart from setText: if the input already holds this text, the change handler takes it
    // for a caret move and cancels nothing.
    self->cancelDebounce();
    self->_input->setText(*query);
}

QCoro::Task<> ComposerLetter::_openLibrary(QPointer<ComposerLetter> self)
{
    // Copied when the sheet opens, so it lists the same picks for as long as it is up, whatever
    // the state does meanwhile.
    const QList<LibraryShare> picks = ComposerScope::stateOf(self).libraryPicks;
    std::function<QWidget*(std::function<void(LibraryShare)>)> build =
        [picks](std::function<void(LibraryShare)> close) { return new LibraryPickerCard(picks, std::move(close)); };
    auto shown = showAppSheet<LibraryShare>(self, std::move(build));
    const std::optional<LibraryShare> picked = co_await std::move(shown);
    // A sheet closed without a choice leaves the current media alone.
    if (!self || !picked)
        co_return;
    ComposerScope::scopeControllerOf(self).pickFromLibrary(*picked);
}

QCoro::Task<> ComposerLetter::_openRecipients(QPointer<ComposerLetter> self)
{
    std::function<QWidget*(std::function<void(bool)>)> build = [](std::function<void(bool)>) -> QWidget* {
        return new RecipientsCard;
    };
    auto shown = showAppSheet<bool>(self, std::move(build));
    co_await std::move(shown);
}

void ComposerLetter::_clearTrack()
{
    // Emptying the input also runs the change handler, which drops a link still waiting out its
    // delay; it could otherwise fill the letter again after clearTrack.
    _input->setText({});
    ComposerScope::scopeControllerOf(this).clearTrack();
}

} // namespace qb
