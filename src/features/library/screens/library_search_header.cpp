/*
 * Builds the search bar and the chip row on one shared ground and keeps their heights in step with
 * theme, density, padding and window chrome. A change in those scopes runs applySpacing(), which
 * resizes the spacers; the resize that follows ends in _measure(), which reports the new height to
 * the owner. Clicks and typing leave through the callbacks, and the result comes back as library
 * state through applyState(). A new language rebuilds the chips, and a new surface colour rebuilds
 * the wrapper around the strip.
 */
#include "features/library/screens/library_search_header.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/window/window_chrome_context.h"
#include "core/widgets/layout/content_column.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/scroll/chrome_ground.h"
#include "core/widgets/scroll/edge_faded_strip.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/sort_chip.h"
#include "features/library/library_texts.h"
#include "toolkit/scroll/scroll_view.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cmath>

namespace qb {

namespace {

// The height a chip is drawn at. Its row is as high as the tap zone, and slopOf() gives the
// difference on each side.
constexpr double kChipHeight = 36;
constexpr double kTopGap = 8;
constexpr double kMiddleGap = 12;
constexpr double kBottomGap = 8;
constexpr int kChipSpacing = 8;
constexpr int kRulePadding = 8;
constexpr double kRowMaxWidth = 640;
// The least side padding of the chip row, used once the header is too narrow to centre a row of
// `kRowMaxWidth`.
constexpr double kRowMinPadding = 16;
constexpr double kReportSlack = 0.5;

constexpr char32_t kDateChipGlyph = LucideGlyph::calendar;
constexpr char32_t kArchiveChipGlyph = LucideGlyph::archive;
constexpr char32_t kFreshGlyph = LucideGlyph::circleDot;
constexpr char32_t kOpenedGlyph = LucideGlyph::circlePlay;
constexpr char32_t kReactedGlyph = LucideGlyph::heart;

// Assistive technology reads the header as one header node, its bar and chips as nodes of their own.
QAccessibleInterface* libraryHeaderAccessible(const QString& className, QObject* object)
{
    // Qt passes the meta-object's name, namespace included, so this string has to follow a rename
    // of the class or its namespace.
    if (className == QLatin1String("qb::LibrarySearchHeader") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

double slopOf(double tapZone)
{
    // A tap zone of 48 around a chip of 36 leaves 6 above and 6 below. The gaps are cut by this
    // much, so the space seen around the chips stays the same whatever the tap zone.
    return (tapZone - kChipHeight) / 2;
}

SearchOptions statusOptions(Language language)
{
    // The first string of each option is the same in every language; only the label is translated.
    // A new language therefore needs a new set, which changeEvent() makes.
    return {{SearchOperator::status,
             {{QStringLiteral("fresh"), LibraryTexts::statusFresh(language), kFreshGlyph},
              {QStringLiteral("opened"), LibraryTexts::statusOpened(language), kOpenedGlyph},
              {QStringLiteral("reacted"), LibraryTexts::statusReacted(language), kReactedGlyph}}}};
}

} // namespace

// The texts are read through `parent`, as the bar is made while this widget is still being
// initialised. The scope links are declared last, after the widgets the initialisers make.
LibrarySearchHeader::LibrarySearchHeader(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _callbacks(std::move(callbacks)), _column(new QWidget), _layout(new QVBoxLayout(_column)),
      _top(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)),
      _middle(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)),
      _bottom(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)),
      _bar(new AdvancedSearchBar(
          LibraryTexts::searchHint(AppLocalizationsScope::languageAt(parent)), false,
          [this](const QString& query) {
              if (_callbacks.onSearchChanged)
                  _callbacks.onSearchChanged(query);
          },
          statusOptions(AppLocalizationsScope::languageAt(parent)))),
      _barColumn(new ContentColumn(_bar, true)), _strip(new ScrollView(AxisDirection::right)),
      _ground(new ChromeGround(_column, this)),
      _library(this, &LibraryScope::stateChanged, [this](LibraryScope& scope) { applyState(scope.state()); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) { wrapStrip(theme); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { applySpacing(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { applySpacing(); }),
      _chrome(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { applySpacing(); }),
      _dissolve(this, &ScrollEdgeDissolve::dissolveChanged,
                [this](ScrollEdgeDissolve& scope) { _ground->setDissolve(scope.dissolve()); })
{
    // A function-local static runs once per process, so the factory is installed by the first
    // header only.
    static const bool accessible = [] {
        QAccessible::installFactory(libraryHeaderAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    // The layout gets the top gap, the bar, the middle gap and the bottom gap here. The chip strip
    // is not among them: wrapStrip() puts it in, since its wrapper needs the theme's colour.
    _layout->addItem(_top);
    _layout->addWidget(_barColumn);
    // Tab goes from chip to chip, and the strip scrolls to the focused one: it is no stop of its own.
    _strip->setFocusPolicy(Qt::NoFocus);
    // A row of chips to slide, not a list: no scroll bar over its chips.
    _strip->setScrollbarShown(false);
    _strip->installEventFilter(this);
    _layout->addItem(_middle);
    _layout->addItem(_bottom);
    buildChips();
}

double LibrarySearchHeader::restingExtent(const QWidget* from)
{
    // Adds up the same parts that applySpacing() lays out, so the two must change together. With
    // the chrome line at 0 and a tap zone of 48: 8 + 48 + 6 + 48 + 2 = 112.
    const double tapZone = AppThemeContext::tapZone(from);
    const double slop = slopOf(tapZone);
    return WindowChromeContext::chromeLineTop(from) + kTopGap + tapZone + (kMiddleGap - slop) + tapZone +
           (kBottomGap - slop);
}

void LibrarySearchHeader::buildChips()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    // Takes the old chips and their layout along, so `_chipRow`, `_date`, `_archive` and
    // `_filters` all have to be set anew below. On the first call it is null, which delete
    // accepts.
    delete _chips;
    _chips = new QWidget;
    _chipRow = new QHBoxLayout(_chips);
    _chipRow->setSpacing(kChipSpacing);
    _date = new SortChip(LibraryTexts::dateChip(language), kDateChipGlyph, true, true, [this] {
        // Asked at the click, not when the chip is made: the same chip leads back from the
        // archive, and flips the order in the live list. Without a library above, it counts as the
        // live list.
        const bool archive = _library.get() && _library.get()->state().view == LibraryView::archive;
        if (archive) {
            if (_callbacks.onViewChosen)
                _callbacks.onViewChosen(LibraryView::library);
        } else if (_callbacks.onDateChip) {
            _callbacks.onDateChip();
        }
    });
    _archive = new SortChip(LibraryTexts::archiveChip(language), kArchiveChipGlyph, false, std::nullopt, [this] {
        if (_callbacks.onViewChosen)
            _callbacks.onViewChosen(LibraryView::archive);
    });
    // The line sits in a box of its own so that it can be padded: in a row 48 high, 32 are left
    // for it.
    auto* rule = new QWidget;
    auto* ruleBox = new QVBoxLayout(rule);
    ruleBox->setContentsMargins(0, kRulePadding, 0, kRulePadding);
    ruleBox->addWidget(new Hairline(Qt::Vertical));
    _chipRow->addWidget(_date, 0, Qt::AlignVCenter);
    _chipRow->addWidget(_archive, 0, Qt::AlignVCenter);
    _chipRow->addWidget(rule);
    _filters.clear();
    const std::pair<SearchOperator, QString> operators[] = {
        {SearchOperator::from, LibraryTexts::fromChip(language)},
        {SearchOperator::artist, LibraryTexts::artistChip(language)},
        {SearchOperator::vibe, LibraryTexts::vibeChip(language)},
        {SearchOperator::status, LibraryTexts::statusChip(language)}};
    for (const auto& [op, label] : operators) {
        // The callback outlives the local `operators` array, so it keeps its own copy of `op`.
        auto* chip = new QuickFilterChip(label, [bar = QPointer<AdvancedSearchBar>(_bar), op = op] {
            if (bar)
                bar->insertOperator(op);
        });
        _filters.append(chip);
        _chipRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    _chips->installEventFilter(this);
    _strip->setContent(_chips);
    // New chips start with fixed values and the new row with default margins, so the present state
    // and the side padding are put on again.
    if (_library.get())
        applyState(_library.get()->state());
    placeStripPadding();
}

void LibrarySearchHeader::wrapStrip(const ThemeScope& theme)
{
    const ColorScheme& scheme = theme.theme()->colorScheme;
    // The wrapper takes its colour when it is made, so only a changed surface colour calls for a
    // new one.
    if (_faded && scheme.surface == _fadeColor)
        return;
    _fadeColor = scheme.surface;
    EdgeFadedStrip* old = _faded;
    _faded = new EdgeFadedStrip(_fadeColor, _strip);
    // Index 3 lies between the middle gap and the bottom gap. On a replacement the new wrapper
    // pushes the old one to 4 until it is deleted.
    _layout->insertWidget(3, _faded);
    // Comes after the new wrapper has been given `_strip`: a strip that was still the old one's
    // child would be deleted with it.
    delete old;
    // Gives the new wrapper its fixed height.
    applySpacing();
}

void LibrarySearchHeader::applySpacing()
{
    // The spacing reads the theme, the padding and the chrome above the header.
    if (!inTree())
        return;
    const double tapZone = AppThemeContext::tapZone(this);
    const double slop = slopOf(tapZone);
    _top->changeSize(0, int(std::lround(WindowChromeContext::chromeLineTop(this) + kTopGap)), QSizePolicy::Minimum,
                     QSizePolicy::Fixed);
    // With a tap zone of 48 the middle gap becomes 6 and the bottom gap 2.
    _middle->changeSize(0, int(std::lround(kMiddleGap - slop)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    _bottom->changeSize(0, int(std::lround(kBottomGap - slop)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The column sizes by the bar's preferred height; the bar is never lower than a tap zone.
    _barColumn->setMinimumHeight(int(std::ceil(tapZone)));
    if (_faded)
        _faded->setFixedHeight(int(std::lround(tapZone)));
    // A changed spacer has no effect until its layout is invalidated.
    _layout->invalidate();
    updateGeometry();
}

bool LibrarySearchHeader::inTree() const
{
    return canMeasure(this);
}

bool LibrarySearchHeader::canMeasure(const QWidget* from)
{
    // The screen asks this for itself before it relies on restingExtent().
    return maybeScopeOf<ThemeScope>(from) && maybeScopeOf<ViewPaddingScope>(from) &&
           maybeScopeOf<WindowChromeScope>(from);
}

void LibrarySearchHeader::applyState(const LibraryState& state)
{
    // One flag drives both chips, so exactly one of them is selected.
    const bool library = state.view == LibraryView::library;
    _date->setSelected(library, state.filters.sortDirection == LibrarySortDirection::desc);
    _archive->setSelected(!library, std::nullopt);
    _bar->setBusy(state.isSearching());
}

void LibrarySearchHeader::placeStripPadding()
{
    // At a width of 1000 each side gets 180. From 672 downwards it stays at 16, and the chips
    // slide instead.
    const int side = int(std::lround(std::max((width() - kRowMaxWidth) / 2, kRowMinPadding)));
    _chipRow->setContentsMargins(side, 0, side, 0);
    _strip->contentChanged();
}

QSize LibrarySearchHeader::sizeHint() const
{
    // Before the first layout the width is 0, so 640 stands in. heightForWidth() gives -1 when the
    // column's height does not depend on its width, and the plain hint serves then.
    const int w = width() > 0 ? width() : 640;
    return QSize(w, _column->heightForWidth(w) >= 0 ? _column->heightForWidth(w) : _column->sizeHint().height());
}

void LibrarySearchHeader::_measure(double height)
{
    // value_or() has its argument worked out on every call, so the scopes must be there even after
    // the first report; resizeEvent() checks that.
    const double reference = _lastReported.value_or(restingExtent(this));
    if (std::abs(height - reference) <= kReportSlack)
        return;
    // Moves only with a report, so small steps add up: after 112, a height of 112.4 stays silent
    // and 112.8 is reported.
    _lastReported = height;
    if (_callbacks.onHeightMeasured)
        _callbacks.onHeightMeasured(height);
}

bool LibrarySearchHeader::event(QEvent* event)
{
    // The layout belongs to `_column`, not to this widget, so a changed hint has to be passed on
    // to the parent by hand.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

bool LibrarySearchHeader::eventFilter(QObject* watched, QEvent* event)
{
    // The chips take their size from the theme, which may reach them while the strip is hidden (a fresh
    // sign-in builds the shell before it shows): the strip measures its row again whenever the row asks
    // and when it shows, so that the chips keep the room they ask for.
    const bool row = watched == _chips && event->type() == QEvent::LayoutRequest;
    const bool shown = (watched == _chips || watched == _strip) && event->type() == QEvent::Show;
    if (row || shown)
        _strip->contentChanged();
    return QWidget::eventFilter(watched, event);
}

void LibrarySearchHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        const Language language = AppLocalizationsScope::languageAt(this);
        // The bar is kept and only given new texts, so pointers to it stay good; the chips are
        // replaced, and pointers to them do not.
        _bar->setTexts(LibraryTexts::searchHint(language), statusOptions(language));
        buildChips();
    }
}

void LibrarySearchHeader::resizeEvent(QResizeEvent*)
{
    _ground->setGeometry(rect());
    placeStripPadding();
    // Outside the scopes there is no resting height to compare with, so nothing is reported.
    if (inTree())
        _measure(height());
}

} // namespace qb
