/*
 * Lays out scrolling samples in one theme, then drives them into the moments a picture needs. The
 * constructor sets the scopes on the panel, builds the samples from the small painted widgets and
 * helpers below, and keeps pointers to those that have to move. script() works through these
 * pointers: it jumps scroll positions, sends synthetic touchpad events, shows and retries notices
 * and freezes a fold partway. It reads the views' current extents and rects, so the panel has to
 * be laid out before it runs. The refreshes are sleeps of chosen length, which settles their state
 * at the shot.
 */
#include "scroll_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/utils/async/sleeper.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "core/widgets/scroll/chrome_ground.h"
#include "core/widgets/scroll/departing_row.h"
#include "core/widgets/scroll/edge_faded_strip.h"
#include "core/widgets/scroll/refresh_failure.h"
#include "core/widgets/scroll/retry_notice.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/section_label.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/scroll/viewport_edge_dissolve.h"
#include "core/widgets/scroll/waveform_edge_refresh.h"
#include "core/widgets/scroll/waveform_refresh_control.h"
#include "core/widgets/skin_glyph_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "gallery_stage.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace qb {

namespace {

using namespace std::chrono_literals;

constexpr QSize kScreen(320, 380);
constexpr QSize kNoticeStage(400, 200);

// A feed entry: a round avatar and two lines, in the scheme's colours.
class FeedRow : public QWidget {
public:
    FeedRow(QString title, QString detail) : _title(std::move(title)), _detail(std::move(detail)) {}
    QSize sizeHint() const override { return QSize(280, 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Rows are built without a parent, so the theme is looked up here, when the row hangs
        // under the panel's scope, and not in the constructor.
        const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.surfaceContainerHighest);
        painter.drawEllipse(QRectF(16, 12, 40, 40));
        // The text starts 12 px right of the avatar (16 + 40 + 12 = 68) and stops 16 px short of
        // the right edge, hence 84. Two 20 px lines from y = 12 end at 52, level with the avatar's
        // bottom.
        const QRectF text(68, 12, width() - 84, 20);
        painter.setPen(scheme.onSurface);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, _title);
        // The scheme may leave this colour unset; the detail line then shares the title's.
        painter.setPen(scheme.onSurfaceVariant.value_or(scheme.onSurface));
        painter.drawText(text.translated(0, 20), Qt::AlignLeft | Qt::AlignVCenter, _detail);
    }

private:
    QString _title;
    QString _detail;
};

// A chip of the horizontal strip.
class Chip : public QWidget {
public:
    explicit Chip(QString text) : _text(std::move(text)) {}
    QSize sizeHint() const override { return QSize(88, 48); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(scheme.outlineVariant);
        painter.setBrush(scheme.surfaceContainerHighest);
        // The half pixels put the 1 px outline on whole pixels. It leaves 4 px clear at either
        // side of the chip, so chips laid out with no spacing still stand 8 px apart.
        painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 8.5, -4.5, -8.5), 15, 15);
        painter.setPen(scheme.onSurface);
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

// A screen of the samples' size on the scheme's surface, its child filling it.
class ScreenSurface : public QWidget {
public:
    explicit ScreenSurface(QWidget* child = nullptr)
    {
        setFixedSize(kScreen);
        (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
        // Without a child the layout stays empty, for scaffoldScreen() to fill later.
        if (child)
            layout()->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), ThemeScope::of(this).colorScheme.surface);
    }
};

QWidget* stacked(const QList<QWidget*>& children, int spacing = 0)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    return holder;
}

QList<QWidget*> feedRows(int count, const QString& detail)
{
    static const QStringList names{QStringLiteral("Ada Lovelace"),   QStringLiteral("Grace Hopper"),
                                   QStringLiteral("Alan Turing"),    QStringLiteral("Edsger Dijkstra"),
                                   QStringLiteral("Barbara Liskov"), QStringLiteral("Donald Knuth"),
                                   QStringLiteral("Frances Allen"),  QStringLiteral("John Backus")};
    QList<QWidget*> out;
    for (int i = 0; i < count; ++i)
        out.append(new FeedRow(names[i % names.size()], detail));
    return out;
}

// A caption above a sample.
QWidget* captioned(const QString& caption, QWidget* sample)
{
    return stacked({GalleryStage::caption(caption), sample}, 6);
}

// A screen under the caption band: the scaffold with an anchored feed whose new arrivals sit before its
// anchor, a back button and two trailing controls.
ScrollScaffold* scaffoldScreen(QWidget* screen)
{
    // The window's caption band runs over the top of the screen, as in the application frame.
    new WindowChromeScope(screen, WindowChrome{.present = true, .width = double(kScreen.width())}, nullptr);
    new ViewPaddingScope(screen, QMarginsF(0, captionBand, 0, 0));
    QList<QWidget*> arrivals{new FeedSectionHeader(QStringLiteral("New arrivals"))};
    arrivals.append(feedRows(2, QStringLiteral("sent you a letter")));
    QList<QWidget*> feed{new FeedSectionHeader(QStringLiteral("Earlier"))};
    // By their 64 px hints the sixteen rows take 1024 px and the two arrivals 128. Even without
    // the section headers that leaves 1152 - 380 = 772 px to scroll on this screen, enough for the
    // 600 px jump in script().
    feed.append(feedRows(16, QStringLiteral("shared a record")));
    auto* body = new AnchoredFeed({.topInset = captionBand, .leading = stacked(arrivals), .feed = feed});
    auto* scaffold = new ScrollScaffold(
        {.body = body,
         .backButton = new ScreenHeaderBackButton([] {}),
         .trailing = {new SkinGlyphButton(GalleryStage::searchGlyph, QStringLiteral("Search"), [] {}),
                      new SkinGlyphButton(GalleryStage::refreshGlyph, QStringLiteral("Refresh"), [] {})},
         .topInset = captionBand});
    // Needs a screen that already has a layout, as ScreenSurface gives itself; a bare widget would
    // return null here.
    screen->layout()->addWidget(scaffold);
    return scaffold;
}

// A pinned header over rows that run on below it: the ground's band hangs over the first of them.
class PinnedHeaderStage : public QWidget {
public:
    PinnedHeaderStage(ChromeGround* ground, QWidget* rows) : _ground(ground), _rows(rows)
    {
        // Of two overlapping siblings Qt draws the later one on top, so the ground is parented
        // second and its band covers the rows.
        rows->setParent(this);
        ground->setParent(this);
    }
    QSize sizeHint() const override
    {
        return QSize(kScreen.width(), _ground->sizeHint().height() + _rows->sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int header = _ground->sizeHint().height();
        _ground->setGeometry(0, 0, width(), header);
        _rows->setGeometry(0, header, width(), height() - header);
    }

private:
    ChromeGround* _ground;
    QWidget* _rows;
};

// A pinned header's ground with its band over rows, a strip of chips and rows under a viewport dissolve.
QWidget* edgesScreen(ScrollView* strip, QColor surface)
{
    auto* header = GalleryStage::heading(QStringLiteral("Pinned header"));
    header->setContentsMargins(16, 12, 16, 12);
    auto* ground = new ChromeGround(header);
    ground->setDissolve(1);

    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    // Six 88 px chips and the 8 px margins make 544 px in a 320 px strip, which leaves 224 px to
    // scroll. script() jumps to 120, so content runs on past both ends and both fades have
    // something to cover.
    chipRow->setContentsMargins(8, 0, 8, 0);
    chipRow->setSpacing(0);
    for (const QString& genre : {QStringLiteral("Jazz"), QStringLiteral("Folk"), QStringLiteral("Ambient"),
                                 QStringLiteral("Techno"), QStringLiteral("Soul"), QStringLiteral("Drone")})
        chipRow->addWidget(new Chip(genre));
    strip->setContent(chips);
    auto* faded = new EdgeFadedStrip(surface, strip);
    faded->setFixedHeight(48);

    auto* dissolved =
        new ViewportEdgeDissolve(surface, stacked(feedRows(3, QStringLiteral("under a viewport dissolve"))));
    dissolved->setFixedHeight(150);

    QWidget* content =
        stacked({new PinnedHeaderStage(ground, stacked(feedRows(2, QStringLiteral("under the ground's band")))), faded,
                 dissolved},
                8);
    // stacked() makes a QVBoxLayout, which the cast depends on. The stretch takes the spare height
    // that would otherwise go into or between the samples.
    static_cast<QVBoxLayout*>(content->layout())->addStretch();
    return new ScreenSurface(content);
}

// A bouncing list of rows on a surface.
ScrollView* bouncingList()
{
    auto* view = new ScrollView;
    view->setPhysics(std::make_shared<BouncingScrollPhysics>());
    view->setContent(stacked(feedRows(8, QStringLiteral("pull to refresh"))));
    return view;
}

// A stage of its own for one notice: the toaster and the overlay layer it shows on.
QWidget* noticeStage()
{
    auto* frame = new ScreenSurface;
    frame->setFixedSize(kNoticeStage);
    new Toaster(frame);
    new OverlayHost(frame);
    return frame;
}

// A refresh that is still running when the shot is taken.
QCoro::Task<> slow()
{
    co_await Sleeper::current().sleep(1min);
}

// One that has just succeeded when the shot is taken, so its result is still on show.
QCoro::Task<> succeedsSoon()
{
    co_await Sleeper::current().sleep(200ms);
}

// A touchpad's phased scroll on `view`, `dy` pixels towards the bottom of the content.
void touchpad(QWidget* view, Qt::ScrollPhase phase, int dy = 0)
{
    const QPointF at = QRectF(view->rect()).center();
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(0, dy), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, phase,
                      false);
    QApplication::sendEvent(view, &event);
}

void touchpadPull(QWidget* view, int distance, bool release)
{
    touchpad(view, Qt::ScrollBegin);
    // A positive vertical delta scrolls back towards the start, so at the top of a list it pulls
    // beyond the edge. Steps of 10 round the distance up: 110 takes eleven updates, and 105 would
    // take as many.
    for (int moved = 0; moved < distance; moved += 10)
        touchpad(view, Qt::ScrollUpdate, 10);
    // Without the end phase the gesture stays open, as if the fingers still rested on the pad.
    if (release)
        touchpad(view, Qt::ScrollEnd);
}

RetryNotice* noticeOn(QWidget* stage)
{
    const QList<ToastView*> views = Toaster::of(stage).views();
    // Looks in the last toast of the stage. Null means that no toast is up or that the last one
    // holds no retry notice, so callers have to check.
    return views.isEmpty() ? nullptr : views.last()->findChild<RetryNotice*>();
}

} // namespace

ScrollPanel::ScrollPanel(Brightness brightness, QWidget* parent) : QWidget(parent)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    GalleryStage::theme(this, brightness);
    // Light in English, dark in Russian: the notices and the scroll-to-top button speak each language.
    const bool dark = brightness == Brightness::dark;
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(dark ? QLocale::Russian : QLocale::English)));
    new ContentAreaScope(this, ContentAreaScope::Area{.width = 1280, .desktop = true});

    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    auto* half = new ScreenSurface;
    _scaffolds[0] = scaffoldScreen(half);
    grid->addWidget(captioned(QStringLiteral("8 px under the band: shadow half dissolved"), half), 0, 0);
    auto* far = new ScreenSurface;
    _scaffolds[1] = scaffoldScreen(far);
    grid->addWidget(captioned(QStringLiteral("600 px down: scroll to top"), far), 0, 1);
    _strip = new ScrollView(AxisDirection::right);
    grid->addWidget(
        captioned(QStringLiteral("Ground and band, strip, dissolve"), edgesScreen(_strip, theme->colorScheme.surface)),
        0, 2);

    _armed = bouncingList();
    grid->addWidget(
        captioned(QStringLiteral("Edge pull, armed"), new ScreenSurface(new WaveformEdgeRefresh(slow, _armed, 0))), 1,
        0);
    _holding = bouncingList();
    _holding->setRefreshControl(new WaveformRefreshControl(slow));
    grid->addWidget(captioned(QStringLiteral("Refresh control holding"), new ScreenSurface(_holding)), 1, 1);

    QList<QWidget*> group{new SectionLabel(QStringLiteral("жанр"))};
    // Each row goes into a DepartingRow of its own, so behind the label at index 0 the group holds
    // three of them.
    const QList<QWidget*> folding = feedRows(3, QStringLiteral("row of a settings group"));
    for (QWidget* row : folding)
        group.append(new DepartingRow(row));
    // Index 2 is the middle row. The cast would be wrong for index 0, which is the label.
    _folding = static_cast<DepartingRow*>(group[2]);
    auto* groupColumn = stacked(group);
    groupColumn->layout()->setContentsMargins(0, 16, 0, 0);
    // Takes up the height the folding row gives back, so the rows around it keep their size.
    static_cast<QVBoxLayout*>(groupColumn->layout())->addStretch();
    grid->addWidget(captioned(QStringLiteral("Section label, a row half folded"), new ScreenSurface(groupColumn)), 1,
                    2);

    auto* notices = new QHBoxLayout;
    notices->setSpacing(16);
    const QStringList captions{QStringLiteral("Notice: failed"), QStringLiteral("Notice: retrying"),
                               QStringLiteral("Notice: up to date")};
    // The index carries the meaning: script() leaves notice 0 failed, keeps 1 retrying and lets 2
    // succeed, so the captions must stay in this order.
    for (int i = 0; i < 3; ++i) {
        _noticeStages[i] = noticeStage();
        _notices[i] = std::make_unique<RefreshFailure>();
        notices->addWidget(captioned(captions[i], _noticeStages[i]));
    }
    notices->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 16, 20, 20);
    page->setSpacing(16);
    page->addWidget(GalleryStage::heading(dark ? QStringLiteral("Dark, Russian") : QStringLiteral("Light, English")));
    page->addLayout(grid);
    page->addLayout(notices);
}

// Defined here because the header only declares RefreshFailure, and unique_ptr needs the full type
// to delete it. The notices are destroyed before the QWidget base deletes their stages.
ScrollPanel::~ScrollPanel() = default;

void ScrollPanel::script()
{
    const auto scrollTo = [](ScrollScaffold* scaffold, double fromTop) {
        // The controller may have no position; the jump is then skipped. Offsets count from the
        // minimum extent, not from zero, because the arrivals lie before the feed's anchor.
        if (const ScrollPosition* position = scaffold->controller().position())
            scaffold->controller().jumpTo(position->minScrollExtent() + fromTop);
    };
    scrollTo(_scaffolds[0], 8);
    scrollTo(_scaffolds[1], 600);
    _strip->jumpTo(120);
    touchpadPull(_armed, 110, false);
    touchpadPull(_holding, 140, true);

    _notices[0]->show(_noticeStages[0], slow);
    _notices[1]->show(_noticeStages[1], slow);
    _notices[2]->show(_noticeStages[2], succeedsSoon);
    // Starts at 1, since the first notice is to stay failed. slow() keeps the second retrying for
    // a minute; succeedsSoon() settles the third after 200 ms, so the shot has to come later than
    // that.
    for (int i = 1; i < 3; ++i) {
        if (RetryNotice* notice = noticeOn(_noticeStages[i]))
            notice->retry();
    }

    _folding->setDeparting(true);
    // setDeparting() comes first, so that there is a fold to take hold of. Pausing before the time
    // is set keeps it from running on. For a 200 ms fold the time would be 160 ms, where the cubic
    // gives 0.8 x 0.8 x 0.8 = 0.512 of the height.
    if (auto* fold = _folding->findChild<QVariantAnimation*>()) {
        fold->pause();
        // A fifth of the way in (the fold plays backwards), the ease-in cubic has taken half the row.
        fold->setCurrentTime(fold->duration() * 4 / 5);
    }
}

} // namespace qb
