/*
 * Lays out sample mail rows in fixed-width panels and stages two of them for a screenshot. Each
 * panel attaches its theme, density and language scopes, then builds sample people whose event
 * times are all counted back from one reading of the clock. While building, it remembers one
 * pinned row and one departing row. The script, handed to showPage as a callback, works on those
 * two, so it needs a finished panel with laid-out rows.
 */
#include "mail_rows_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/clock.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/mail/screens/mail_list_row.h"
#include "features/mail/screens/self_row.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace qb {

namespace {

constexpr int kPanelWidth = 460;

// The table below fills this by position, so the field order matters: in Ed's entry 21 is the
// waiting count, false is fresh and true is pinned. Fields left off the end keep their defaults.
struct Sample {
    const char* id;
    const char* name;
    const char* username;
    std::optional<CorrespondentEvent> event = std::nullopt;
    qint64 waiting = 0;
    bool fresh = false;
    bool pinned = false;
    bool selected = false;
};

// Names are decoded as UTF-8 because some samples hold Cyrillic or accented letters, while ids and
// usernames must stay within Latin-1. The friendship is dated three days before now,
// 259,200,000,000 microseconds, which needs the 64-bit LL factor.
Correspondent personOf(const Sample& sample, Timestamp now)
{
    Correspondent person;
    person.id = QString::fromLatin1(sample.id);
    person.name = QString::fromUtf8(sample.name);
    person.username = QString::fromLatin1(sample.username);
    person.becameFriendsAt = Timestamp::fromMicros(now.micros - 3LL * 24 * 3600 * 1'000'000, now.utc);
    person.lastEvent = sample.event;
    person.waitingCount = sample.waiting;
    person.isPinned = sample.pinned;
    return person;
}

// A null media name becomes an absent value rather than an empty string, so a sample can have an
// event without a title.
CorrespondentEvent lastEvent(CorrespondentEventKind kind, Timestamp at, const char* media = nullptr,
                             std::optional<MediaKind> mediaKind = std::nullopt,
                             std::optional<Reaction> reaction = std::nullopt)
{
    return {.kind = kind,
            .mediaName = media ? std::optional(QString::fromUtf8(media)) : std::nullopt,
            .mediaKind = mediaKind,
            .reaction = reaction,
            .timestamp = at};
}

} // namespace

MailRowsPanel::MailRowsPanel(Brightness brightness, QLocale::Language language, QWidget* parent) : QWidget(parent)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    GalleryStage::kitScope(this, *theme);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(language)));
    new ViewPaddingScope(this, QMarginsF());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);
    setFixedWidth(kPanelWidth);

    // The clock is read once, so the ages of all rows are measured from the same instant.
    const Timestamp now = Clock::current().now();
    // Timestamps count microseconds, 60,000,000 to the minute. The 64-bit parameter keeps old
    // events in range: 40 days is 57,600 minutes, or 3,456,000,000,000 microseconds.
    const auto ago = [now](qint64 minutes) {
        return Timestamp::fromMicros(now.micros - minutes * 60'000'000, now.utc);
    };
    using K = CorrespondentEventKind;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    column->addWidget(GalleryStage::caption(QStringLiteral("Own row, fresh")));
    Correspondent self = personOf({"me", "", "me"}, now);
    self.isSelf = true;
    self.lastEvent = lastEvent(K::sentYouTrack, ago(4), "Night Drive");
    column->addWidget(new SelfRow({.correspondent = self, .fresh = true}));

    const Sample samples[]{
        {"ada", "Ada Lovelace", "ada", lastEvent(K::sentYouTrack, ago(12), "Juniper Vale"), 0, true},
        {"bo", "", "bo.sound", lastEvent(K::sentYouTrack, ago(90), nullptr, MediaKind::album)},
        {"cy", "Cyrus", "cy", lastEvent(K::repliedWithTrack, ago(60 * 20), "Paper Lanterns", MediaKind::album), 3},
        {"di", "Диана", "di", lastEvent(K::reacted, ago(60 * 30), "Long Winter Road", {}, Reaction::fire), 1, true},
        {"ed", "Ed", "ed", lastEvent(K::reacted, ago(60 * 50), "Tide", {}, Reaction::good), 21, false, true},
        {"el", "élodie", "el", lastEvent(K::joined, ago(60 * 24 * 3)), 0, true},
        {"gu", "Gus", "gus", std::nullopt, 0, false, false, true},
        {"ha", "Hana", "hana", lastEvent(K::repliedWithTrack, ago(60 * 24 * 40))},
    };
    column->addWidget(GalleryStage::caption(QStringLiteral("Friends: each event, fresh, pinned, selected")));
    for (const Sample& sample : samples) {
        auto* row = new CorrespondentRow({.correspondent = personOf(sample, now),
                                          .selected = sample.selected,
                                          .onOpen = [](const Correspondent&) {},
                                          .fresh = sample.fresh});
        column->addWidget(row);
        // Keeps the first pinned row only. script() uses the pointer without a check, so the
        // samples must include a pinned one.
        if (!_menuRow && sample.pinned)
            _menuRow = row;
    }
    column->addWidget(GalleryStage::caption(QStringLiteral("Departing, folded halfway")));
    _leaving = new CorrespondentRow(
        {.correspondent = personOf({"iv", "Ivo", "ivo", std::nullopt}, now), .onOpen = [](const Correspondent&) {}});
    column->addWidget(_leaving);
    // Leaves a further row's height empty below the departing row, which also counts towards the
    // size the window takes from its layout.
    column->addSpacing(_leaving->sizeHint().height());
    column->addStretch();
    new OverlayHost(this);
}

void MailRowsPanel::script()
{
    // The departure has to begin before its animation is looked up and held. If no animation is
    // found directly under the row, the row is simply left departing.
    _leaving->setDeparting(true);
    if (auto* fold = _leaving->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Pausing first stops the clock from moving the fold on after its time is set. The cube
        // root of 0.5 is about 0.794, so a 200 ms animation would be held at 159 ms.
        fold->pause();
        // The fold eases in: held where the row has lost half its height, about a fifth of the way in.
        fold->setCurrentTime(qRound(fold->duration() * std::cbrt(0.5)));
    }
    // The point is in the area's own coordinates and depends on its laid-out size: in an area of
    // 400 by 60 it is (240, 30).
    QWidget* area = _menuRow->row()->area();
    const QPointF at(area->width() * 0.6, area->height() / 2.0);
    GalleryStage::secondaryClick(area, at);
}

int showMailRows(QTextStream& out, const QString& screenshot, int okCode)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay mail rows"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<MailRowsPanel*> panels{new MailRowsPanel(Brightness::light, QLocale::English),
                                       new MailRowsPanel(Brightness::dark, QLocale::Russian)};
    grid->addWidget(panels[0], 0, 0);
    grid->addWidget(panels[1], 0, 1);
    // Sized after both panels are in the grid, so that the hint covers them.
    window.resize(grid->sizeHint());
    return showPage(window, screenshot, out, okCode, 600, [&] {
        for (MailRowsPanel* panel : panels)
            panel->script();
    });
}

} // namespace qb
