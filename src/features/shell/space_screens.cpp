#include "features/shell/space_screens.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/router/page_registry.h"
#include "features/bottom_bar/scope/visit_boundary.h"
#include "features/shell/detail_placeholder.h"
#include "features/shell/shell_labels.h"
#include "features/shell/shell_spaces.h"
#include "features/shell/space_navigator.h"
#include "features/shell/space_projection_host.h"
#include "features/shell/stand_ins/stand_in_screen.h"
#include "toolkit/navigation/app_navigator_widget.h"

namespace qb {

namespace {

const QString kMailPlaceholder = QStringLiteral("mail-placeholder");
const QString kProfilePlaceholder = QStringLiteral("placeholder");

PagePtr page(QString name, QString key)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = std::move(name), .key = std::move(key)});
}

QString text(Language language, const char* en, const char* ru)
{
    return QString::fromUtf8(language == Language::ru ? ru : en);
}

StateIllustrationKind illustrationOf(ShellTab tab)
{
    switch (tab.value()) {
    case ShellTab::library:
        return StateIllustrationKind::library;
    case ShellTab::mail:
        return StateIllustrationKind::mail;
    case ShellTab::profile:
        break;
    }
    return StateIllustrationKind::settings;
}

} // namespace

PagePtr SpaceScreens::rootPage(ShellTab tab)
{
    return page(tab.name(), tab.name());
}

PagePtr SpaceScreens::mailPlaceholderPage()
{
    return page(kMailPlaceholder, QStringLiteral("mail-detail-placeholder"));
}

PagePtr SpaceScreens::profilePlaceholderPage()
{
    return page(kProfilePlaceholder, QStringLiteral("settings-placeholder"));
}

QWidget* SpaceScreens::screen(ShellTab tab, SpaceNavigator& space, PageFactory* factory)
{
    if (tab == ShellTab::library) {
        return new AppNavigatorWidget(
            {.navigation = {.pages = *space.pages()->value(), .controller = space.pages()}, .factory = factory});
    }
    const bool mail = tab == ShellTab::mail;
    return new SpaceProjectionHost(
        {.navigator = &space,
         .masterWidthKey = QString::fromLatin1(mail ? mailMasterWidthKey : profileMasterWidthKey),
         .detailRoot = mail ? mailPlaceholderPage() : profilePlaceholderPage(),
         .factory = factory});
}

SpacePageFactory::SpacePageFactory(QWidget* shell, ShellSpaces& spaces, std::shared_ptr<LarkMoorAPI> api,
                                   const PageRegistry& pages)
    : _shell(shell), _spaces(spaces), _api(std::move(api)), _pages(pages)
{
}

QWidget* SpacePageFactory::createWidget(const AdaptivePage& page)
{
    if (QWidget* widget = _pages.build({.page = page, .host = _shell, .api = _api}))
        return widget;
    const AppLocalizationsScope* texts = _shell ? maybeScopeOf<AppLocalizationsScope>(_shell) : nullptr;
    const Language language = texts ? texts->localizations().language() : Language::en;
    if (page.name() == kMailPlaceholder) {
        return new DetailPlaceholder(
            StateIllustrationKind::conversation,
            text(language, "A conversation will open here", "Переписка откроется здесь"),
            text(language, "Pick a person in the book on the left", "Выбери человека в книге слева"));
    }
    if (page.name() == kProfilePlaceholder) {
        return new DetailPlaceholder(StateIllustrationKind::settings,
                                     text(language, "Choose a setting", "Выбери настройку"),
                                     text(language, "Choose from the list on the left", "Выбери из списка слева"));
    }
    for (int index = 0; index < ShellTab::kCount; ++index) {
        const ShellTab tab = ShellTab::byIndex(index);
        if (page.name() != tab.name())
            continue;
        auto* screen =
            new StandInScreen(ShellLabel::of(tab, language).text, illustrationOf(tab), _spaces.of(tab).reselection());
        // The screens' own visits are theirs to mark once they are built.
        return new VisitBoundary(
            tab, [] {}, [] {}, screen);
    }
    return new StandInScreen(page.name(), std::nullopt);
}

} // namespace qb
