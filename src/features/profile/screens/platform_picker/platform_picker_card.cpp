/*
 * Builds the sheet's column, a header above a picker list, and the coroutine that shows it and
 * waits for an answer. A written choice travels from the list's `onSelected` through `onChosen` to
 * the sheet's `close`, and the coroutine returns it. The header follows the language through a
 * scope link.
 */
#include "features/profile/screens/platform_picker/platform_picker_card.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "features/profile/profile_texts.h"
#include "features/profile/scope/profile_scope.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kBelowHeader = 16;

} // namespace

PlatformPickerCard::PlatformPickerCard(PlatformPickerList::Load load, std::function<void(const Platform&)> onChosen,
                                       QWidget* parent)
    : AppSheetBody(true, QMarginsF(inset, inset, inset, inset), new QWidget, parent),
      _header(new SheetCardHeader(QString(), QString(), false)),
      _list(new PlatformPickerList({.load = std::move(load), .showAxis = false, .onSelected = std::move(onChosen)})),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          const Language language = scope.localizations().language();
          _header->setTexts(ProfileTexts::platformQuestion(language), ProfileTexts::platformQuestionDetail(language));
      })
{
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header);
    column->addSpacing(kBelowHeader);
    column->addWidget(_list);
    // English fills the header at construction; the link's callback replaces it with the language
    // of the scope.
    _header->setTexts(ProfileTexts::platformQuestion(Language::en), ProfileTexts::platformQuestionDetail(Language::en));
}

QCoro::Task<std::optional<Platform>> askPrimaryPlatform(QPointer<QWidget> context)
{
    // Without a live context, a profile scope and a container above it, the answer is none and no
    // sheet opens; a caller cannot tell that from a dismissal.
    if (!context)
        co_return std::nullopt;
    const auto* container = maybeScopeOf<DependencyInherited>(context);
    if (!maybeScopeOf<ProfileScope>(context) || !container)
        co_return std::nullopt;
    std::shared_ptr<LarkMoorAPI> api = container->dependencies().api();
    // The API is captured by its shared pointer, so it stays alive for the card's load and its
    // retries.
    std::function<QWidget*(std::function<void(Platform)>)> build = [api](std::function<void(Platform)> close) {
        return new PlatformPickerCard([api] { return api->getPlatforms(); },
                                      [close](const Platform& platform) { close(platform); });
    };
    QCoro::Task<std::optional<Platform>> showing = showAppSheet<Platform>(context, std::move(build));
    co_return co_await std::move(showing);
}

} // namespace qb
