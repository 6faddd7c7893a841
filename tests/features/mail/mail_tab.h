// The mail tab of the signed-in shell, as the book's screen tests drive it.
#pragma once

#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/waveform_refresh_control.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/mail_list_row.h"
#include "features/mail/screens/mail_loaded_state.h"
#include "features/mail/screens/mail_panel.h"
#include "features/mail/screens/mail_screen.h"
#include "features/mail/screens/mail_screen_ui.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/mail/screens/self_row.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/space_projection_host.h"
#include "morph/flight/morph_flight.h"
#include "morph/skin/morph_skin.h"
#include "support/shell/shell_fixture.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_view.h"
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qb {

inline const QString kMailBook = QStringLiteral("/api/mail/v2/correspondents");

// Fixture that drives the mail tab through its widgets and reads the results from the widgets or
// from the MailScope state. Time is virtual: the helpers advance the host's clock themselves so
// that animations and delays have run before they return.
class MailTab : public Shell {
protected:
    // Dereferences the cast without a check, so the mail space must already hold the mail screen;
    // call openMail first.
    MailScreenUI& book() const { return *qobject_cast<MailScreenUI*>(space(ShellTab::mail).root()->widget()); }
    // Needs the book to be showing its loaded state, as the pointer is dereferenced here too.
    MailLoadedState& loaded() const { return *book().loaded(); }
    void openMail(int width = 560)
    {
        open(width, ShellTab(ShellTab::mail).index());
        host.time().advance(std::chrono::milliseconds(500));
    }
    MailBookRow* rowOf(const QString& id) const { return loaded().rows().rowFor(id); }
    // The ids in the order in which the screen would lay out its rows, built from the current
    // state and not read from the widgets.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const MailBookEntry& entry : MailLoadedState::_buildRows(feed<MailScope>().state(), std::nullopt))
            ids.append(entry.correspondent.id);
        return ids;
    }
    MailSearchField* field() const
    {
        // The field lives among the host's overlays and not inside the panel, and is looked up
        // only while a search flight exists; otherwise this is null.
        return book().searchFlight() ? host.overlays().findChild<MailSearchField*>() : nullptr;
    }
    // Opens the search from its piece; keys then go to the window, so they reach the field only if it took focus.
    void openSearch()
    {
        input.click(book().panel().searchTarget());
        host.time().advance(std::chrono::milliseconds(1000));
    }
    void type(const QString& text)
    {
        input.typeText(text);
        host.time().advance(std::chrono::milliseconds(50));
    }
    // Counts from the start of the test, so compare two readings to see whether an action fetched
    // the book again.
    int bookReads() const { return sentTo(QStringLiteral("GET"), kMailBook); }
    // Chooses an item of the row's context menu, opened with a secondary click.
    void choose(CorrespondentRow& row, const QString& label)
    {
        input.click(row.row(), {}, Qt::RightButton);
        host.time().advance(std::chrono::milliseconds(400));
        const QList<QWidget*>& entries = host.overlays().entries();
        // The menu just opened is the last overlay entry. If something else lies on top, the cast
        // gives null and the assertion fails.
        auto* menu = entries.isEmpty() ? nullptr : qobject_cast<CursorMenuOverlay*>(entries.last());
        // A fatal failure leaves only this helper; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(menu);
        for (TappableArea* item : menu->surface()->rows()) {
            // Items are matched by their accessible name, so the label must equal it exactly.
            if (QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name) == label) {
                item->tap();
                host.time().advance(std::chrono::milliseconds(400));
                return;
            }
        }
        FAIL() << "no menu item " << label.toStdString();
    }
    template <class T> T* topOverlay() const
    {
        const QList<QWidget*>& entries = host.overlays().entries();
        // Searches the descendants of the topmost overlay, not the overlay itself, and gives null
        // when there is no overlay or no such child.
        return entries.isEmpty() ? nullptr : entries.last()->findChild<T*>();
    }
    // Returns ids, not display names, and follows visibleFriends, so a search query narrows and
    // reorders the result.
    QList<QString> friendNames() const
    {
        QList<QString> names;
        for (const Correspondent& c : feed<MailScope>().state().visibleFriends())
            names.append(c.id);
        return names;
    }
};

} // namespace qb
