#pragma once

#include "core/widgets/states/empty_state.h"
#include "features/invites/screens/open_invites_sheet.h"
#include "features/mail/screens/mail_book_row.h"
#include "features/mail/state/mail_state.h"
#include "toolkit/scroll/keyed_rows.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class EmptyState;
class ScrollView;
class WaveformRefreshControl;

// The loaded mail book: pulled down it refreshes; under the title band the rows (the user's own, the pinned,
// then the others; only the friends found while a search runs), the empty book when there are no friends,
// or the search's empty state when it found nobody; always scrollable, bouncing at its ends.
class MailLoadedState : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        MailBookRow::OnCorrespondent onOpen;
        MailBookRow::OnCorrespondent onSendTrack;
        std::function<void(std::optional<InviteDoor>)> onInvite;
        std::function<void()> onClearSearch;
        std::function<QCoro::Task<>()> onRefresh;
    };
    using Rows = KeyedRows<MailBookEntry, MailBookRow>;

    explicit MailLoadedState(Actions actions, QWidget* parent = nullptr);

    void apply(const MailState& state, const std::optional<QString>& selectedId);

    ScrollView& view() const { return *_view; }
    Rows& rows() const { return *_rows; }
    WaveformRefreshControl& refreshControl() const { return *_refresh; }
    // The empty book or the search's empty state, when one shows.
    EmptyState* emptyState() const { return _empty; }

    // The rows in order for a state and the id opened beside the book.
    static QList<MailBookEntry> _buildRows(const MailState& state, const std::optional<QString>& selectedId);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Column;
    enum class Empty { none, book, search };

    void showEmpty(Empty kind);

    Actions _actions;
    ScrollView* _view;
    WaveformRefreshControl* _refresh;
    Column* _column;
    Rows* _rows;
    QPointer<EmptyState> _empty;
    Empty _emptyKind = Empty::none;
};

} // namespace qb
