/*
 * Lists the licence groups as one tappable row per package and opens a package's text page on a
 * tap. The first polish event reads the registry into _groups and then makes the phase view, whose
 * callbacks build the list or the failure texts with a retry. The order matters: the first load
 * finds no phase view and only fills _groups, while a later one also switches the phase. Language
 * changes reach the intro and the rows through their own scope links.
 */
#include "features/profile/screens/about/licenses_content.h"

#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/logging/log.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/about/oss_licenses.h"
#include "features/profile/screens/settings_body.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <exception>

namespace qb {

namespace {

constexpr int kLicensesRowInset = 12;
constexpr int kLicensesRowRadius = 16;
constexpr int kLicensesRowGap = 8;
constexpr qreal kLicensesChevronSize = 16;
constexpr int kLicensesIntroSide = 12;
constexpr int kLicensesIntroBelow = 16;

} // namespace

LicenseRow::LicenseRow(OssLicenseGroup group, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _group(std::move(group)), _name(new KitText(_group.packageName)), _count(new KitText({})),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { relabel(scope.localizations()); })
{
    _name->setStyle([this](const KitTheme&) { return AppThemeContext::textTheme(this).bodyMedium; });
    _count->setStyle([this](const KitTheme&) { return AppThemeContext::textMuted(this).bodySmall; });
    _count->setVisible(_group.entries.size() > 1);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(kLicensesRowInset, kLicensesRowInset, kLicensesRowInset, kLicensesRowInset);
    row->setSpacing(0);
    // The stretch gives the name all the spare width, which pushes what follows to the far edge.
    row->addWidget(_name, 1);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (_group.entries.size() > 1) {
        row->addSpacing(kLicensesRowGap);
        row->addWidget(_count);
    }
    row->addSpacing(kLicensesRowGap);
    auto* chevron = new KitIcon(LucideGlyph::chevronRight, kLicensesChevronSize);
    // The chevron is decoration; the area's accessible name already says what the row is.
    hideFromAccessibility(chevron);
    row->addWidget(chevron);
    // The rounded highlight stands for the row's rounded clip; the area takes focus and Enter or Space.
    _area = new TappableArea(std::move(onTap), body, kLicensesRowRadius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
    // English until the link finds the language in effect.
    relabel(lookupAppLocalizations(QLocale(QLocale::English)));
}

// The label gets a text even for a single licence, so the number of entries decides here and not
// whether the label is empty.
std::optional<QString> LicenseRow::count() const
{
    return _group.entries.size() > 1 ? std::optional(_count->text()) : std::nullopt;
}

void LicenseRow::relabel(const AppLocalizations& texts)
{
    // The label is set first because the accessible name below reads it back through count(). A
    // package with three licences is announced as its name, a comma and the count text.
    _count->setText(texts.profileLicensesCount(int(_group.entries.size())));
    _area->setAccessibleName(count() ? _group.packageName + QStringLiteral(", ") + *count() : _group.packageName);
}

// The registry is kept by reference and read again on a retry, so it must outlive the page. The
// constructor only lays out an empty column; loading waits for the polish event.
LicensesContent::LicensesContent(const LicenseRegistry& registry, QWidget* parent)
    : QWidget(parent), _registry(registry),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) {
          if (_intro)
              _intro->setText(ProfileTexts::licensesIntro(AppLocalizationsScope::languageAt(this)));
      })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Needs the phase view, which the first polish makes. The search goes through all depths because
// the rows sit inside the settings body, and outside the content phase there is no list to search.
QList<LicenseRow*> LicensesContent::rows() const
{
    return _phases->phase() == StatePhase::content ? _phases->child()->findChildren<LicenseRow*>()
                                                   : QList<LicenseRow*>{};
}

bool LicensesContent::event(QEvent* event)
{
    // The registry is read when the page first stands in the tree: the read is quick and on this thread,
    // so the first load shows its answer at once; only a retry shows the loader.
    if (event->type() == QEvent::Polish && !_phases) {
        // Loading comes before the phase view is made, since whether _groups is empty picks the
        // view's first phase.
        load();
        _phases = new StatePhaseView(
            {.content = [this] { return makeList(); },
             .empty = [] { return new QWidget; },
             .failureTitle =
                 [this] { return ProfileTexts::couldntLoadLicenses(AppLocalizationsScope::languageAt(this)); },
             .retryLabel = [this] { return ProfileTexts::retry(AppLocalizationsScope::languageAt(this)); },
             .retry =
                 [this] {
                     _phases->setPhase(StatePhase::loading);
                     // Queued so that the event loop can paint the loader first; a direct call
                     // would block this thread and the loading phase would never be seen. The
                     // queued call is dropped if the page is destroyed meanwhile.
                     QMetaObject::invokeMethod(this, &LicensesContent::load, Qt::QueuedConnection);
                 }},
            _groups.isEmpty() ? StatePhase::failure : StatePhase::content);
        layout()->addWidget(_phases);
    }
    return QWidget::event(event);
}

// A thrown std::exception and an empty registry end the same way, with no groups and the failure
// phase.
void LicensesContent::load()
{
    try {
        _groups = loadOssLicenses(_registry);
    } catch (const std::exception& error) {
        Log::warning(QStringLiteral("[LicensesContent] Reading the licences failed: ") +
                     QString::fromUtf8(error.what()));
        // Groups from an earlier read must not outlive a failed one, as emptiness is the only sign
        // of failure that the code below looks at.
        _groups.clear();
    }
    if (_phases)
        _phases->setPhase(_groups.isEmpty() ? StatePhase::failure : StatePhase::content);
}

// Builds the list from the current _groups each time the phase view asks for its content.
// Hairlines go only between rows: three groups give the intro, three rows and two hairlines.
QWidget* LicensesContent::makeList()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    QList<QWidget*> children;
    auto* intro = new KitText(ProfileTexts::licensesIntro(language));
    // A guarded pointer, so once this list is deleted the language link finds null and skips the
    // intro.
    _intro = intro;
    intro->setWrapping(true);
    intro->setStyle([intro](const KitTheme&) { return AppThemeContext::textMuted(intro).bodySmall; });
    intro->setContentsMargins(kLicensesIntroSide, 0, kLicensesIntroSide, kLicensesIntroBelow);
    children.append(intro);
    for (qsizetype i = 0; i < _groups.size(); ++i) {
        if (i > 0)
            children.append(new Hairline(Qt::Horizontal));
        const OssLicenseGroup& group = _groups[i];
        // The group is captured by value although it is named through a reference, so the tap does
        // not depend on _groups, which a retry replaces.
        children.append(new LicenseRow(group, [this, group] { open(group); }));
    }
    return new SettingsBody(children);
}

// The group itself travels as the route's argument, so this call reads nothing from the registry.
// The package name in the key tells the pages of different packages apart.
void LicensesContent::open(const OssLicenseGroup& group)
{
    const Routes route(Routes::profileLicense);
    ShellSpacesScope::of(this).profile().push(route.page({.arguments = PageArguments{{RouteArgument::license, group}},
                                                          .key = QStringLiteral("license-") + group.packageName,
                                                          .retainState = true}));
}

} // namespace qb
