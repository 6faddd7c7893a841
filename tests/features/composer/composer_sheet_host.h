#pragma once

#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptics.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/composer/screens/address_line.h"
#include "features/composer/screens/composer_letter.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/composer/screens/letter_body.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/library_picker_card.h"
#include "features/composer/screens/open_composer.h"
#include "features/composer/screens/recipient_row.h"
#include "features/composer/screens/recipients_card.h"
#include "features/composer/screens/recipients_list.h"
#include "support/platform/recording_share_sheet.h"
#include "support/recording_haptics.h"
#include "support/ui/screen/screen_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace qb {

// The composer opened as a sheet from a plain view over a scenario's mock world, with the share sheet
// and the haptics recording; the host is tall enough that every row of a sheet is on screen.
class ComposerSheet : public ScreenHost {
protected:
    explicit ComposerSheet(MockScenario chosen = MockScenario::lived) : _chosen(chosen) {}

    void SetUp() override
    {
        ScreenHost::SetUp();
        useScenario(_chosen);
        opener = open(new QWidget);
        host.resize(1000, 1600);
    }
    void TearDown() override
    {
        delays.hold = false;
        delays.endAll();
        completeSheetFlow(opener);
        host.time().advance(std::chrono::milliseconds(1000));
        drainStore();
        ScreenHost::TearDown();
    }

    // Opens the composer and lets its first loads land; `closed` turns true when its sheet has closed.
    void compose(const ComposerIntent& intent = ComposerIntent::blank(), bool settled = true)
    {
        closed = std::make_shared<bool>(false);
        spawnDetached(watch(opener, intent, closed), QStringLiteral("composer under test"));
        if (settled)
            settle();
        else
            host.time().flush();
    }

    // Every sheet goes down, as a successful send takes them.
    void closeSheets()
    {
        completeSheetFlow(opener);
        host.time().advance(std::chrono::milliseconds(1000));
        settle();
    }

    ComposerSheetBody* sheet() const { return host.overlays().findChild<ComposerSheetBody*>(); }
    LetterBody& body() const { return *sheet()->letter()->body(); }
    ComposerScope& scope() const { return ComposerScope::scopeControllerOf(sheet()); }
    RecipientsCard* recipients() const { return host.overlays().findChild<RecipientsCard*>(); }
    QLineEdit* editor() const { return body().field()->editor(); }

    // Typed into the input, each character a key of its own.
    void type(const QString& text)
    {
        editor()->setFocus(Qt::OtherFocusReason);
        input.typeText(text);
    }
    void clearInput()
    {
        sheet()->letter()->input()->setText({});
        host.time().advance(std::chrono::milliseconds(500));
    }
    // Puts `text` on the clipboard and presses the paste button.
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        input.click(body().pasteButton());
        host.time().flush();
    }
    // The sheet that holds `content`.
    static AppSheetFrame* frameOf(QWidget* content)
    {
        while (content && !qobject_cast<AppSheetFrame*>(content))
            content = content->parentWidget();
        return qobject_cast<AppSheetFrame*>(content);
    }
    int searches() const { return sentTo(QStringLiteral("GET"), QStringLiteral("/api/tracks/v1/search")); }
    int resolves() const { return sentTo(QStringLiteral("POST"), QStringLiteral("/api/media/v1/resolve")); }
    int sends() const { return sentTo(QStringLiteral("POST"), QStringLiteral("/api/shares/v2")); }
    QStringList toasts() const
    {
        QStringList shown;
        for (const ToastView* view : scopeOf<Toaster>(&host).views())
            shown.append(view->accessibleText());
        return shown;
    }

    QWidget* opener = nullptr;
    std::shared_ptr<bool> closed;
    RecordingShareSheet shares;
    ServiceOverride<ShareSheet> sharing{shares};
    RecordingHaptics haptics;
    ServiceOverride<Haptics> feeling{haptics};

private:
    static QCoro::Task<> watch(QWidget* from, ComposerIntent intent, std::shared_ptr<bool> closed)
    {
        auto shown = openComposer(from, std::move(intent));
        co_await std::move(shown);
        *closed = true;
    }

    MockScenario _chosen;
};

// The composer over the lived world: its friends, the recipients sheet and a media from the library.
class ComposerSheetLived : public ComposerSheet {
protected:
    RecipientsList* list() const { return qobject_cast<RecipientsList*>(recipients()->phases()->child()); }
    // Friend `index` of the lived directory.
    QString friendId(int index) const { return MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(index).id; }
    RecipientRow* rowOf(const QString& id) const
    {
        const QList<Correspondent>& all = scope().state().recipients;
        qsizetype at = 0;
        for (const Correspondent& person : all) {
            if (person.isSelf)
                continue;
            if (person.id == id)
                return list()->friendRows().at(at);
            ++at;
        }
        return nullptr;
    }
    void openRecipients()
    {
        if (body().chooseButton()->isVisible())
            input.click(body().chooseButton());
        else
            input.click(body().addressLine()->area());
        settle();
        ASSERT_TRUE(recipients());
    }
    // A media from the library, through the door and the picker.
    void chooseFromLibrary()
    {
        input.click(body().shelf()->door()->area());
        settle();
        auto* picker = host.overlays().findChild<LibraryPickerCard*>();
        ASSERT_TRUE(picker);
        input.click(picker->picker()->rows().first()->area());
        settle();
        // The picker's sheet has gone down.
        host.time().advance(std::chrono::milliseconds(1000));
    }
};

} // namespace qb
