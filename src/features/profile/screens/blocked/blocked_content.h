#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/blocked_user.h"
#include "desktop_kit/focus_hand_over.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"
#include "toolkit/view_subscription.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace qb {

class KitButton;
class LarkMoorAPI;
class SettingsGroup;
class StatePhaseView;

// The people the user has blocked, followed live from the back end's block list from the page's first
// showing until it goes (or a retry starts over), each with an Unblock button. Without a list to show,
// the rest of the page is the loader, the error state or the empty state.
class BlockedContent : public SettingsBody {
    Q_OBJECT
public:
    explicit BlockedContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent = nullptr);
    ~BlockedContent() override;

    // The list shown now, in the order received; none before the first.
    const std::optional<QList<BlockedUser>>& blocks() const { return _blocks; }
    bool removing(const QString& id) const { return _removing.contains(id); }
    // The list's card while there is a list to show.
    SettingsGroup* list() const;
    KitButton* unblockButton(const QString& id) const;
    // The loader, error or empty state while there is no list to show.
    StatePhaseView& filling() const { return *_filling; }

    // The first grapheme, upper-cased, of the name, else of the username; "?" with neither.
    static QString initialOf(const BlockedUser& entry);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The coroutine that reads the block list, owned by its handle: destroying the handle ends it where
    // it waits, together with the watched read it holds.
    class Listening {
    public:
        struct promise_type {
            Listening get_return_object() noexcept
            {
                return Listening(std::coroutine_handle<promise_type>::from_promise(*this));
            }
            std::suspend_never initial_suspend() const noexcept { return {}; }
            // Kept after the end, so the handle alone frees the frame.
            std::suspend_always final_suspend() const noexcept { return {}; }
            void return_void() const noexcept {}
            void unhandled_exception() const noexcept;
        };

        Listening(Listening&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
        Listening& operator=(Listening&&) = delete;
        ~Listening()
        {
            if (_handle)
                _handle.destroy();
        }

    private:
        explicit Listening(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

        std::coroutine_handle<promise_type> _handle;
    };

    void _listen();
    Listening _read();
    void _retry();
    QCoro::Task<> _unblock(BlockedUser entry);

    void apply();
    void rebuildList(Language language);
    void dropList();
    void fit();

    std::shared_ptr<LarkMoorAPI> _api;
    std::optional<Listening> _subscription;
    std::optional<QList<BlockedUser>> _blocks;
    std::exception_ptr _error;
    QSet<QString> _removing;
    // The keyboard on an Unblock button, and the row it stood at: when the unblock has ended it goes to the
    // row then standing there (the next one), else to the last row, else to the empty state's text.
    FocusHandOver _unblockFocus;
    qsizetype _unblockRow = 0;

    std::optional<QList<BlockedUser>> _shownBlocks;
    std::optional<Language> _shownLanguage;
    QPointer<SettingsGroup> _list;
    QHash<QString, QPointer<KitButton>> _buttons;
    QWidget* _listHolder;
    StatePhaseView* _filling;
    ViewSubscription _view;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
