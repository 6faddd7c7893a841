/*
 * Runs the report flow inside a card. Every stage change rewords the header and gives the
 * cross-fade a newly built body, so what must outlast a stage lives in the card's fields. A chosen
 * reason goes through send to the sendReport coroutine, a press on the block button through block
 * to runBlock. Both coroutines are static, hold the card by QPointer and test it after waiting,
 * because the sheet may have closed by then.
 */
#include "core/widgets/moderation/report_card.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/enum_names.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/utils/logging/log.h"
#include "core/widgets/moderation/block_button.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "json/app_exception.h"

#include <QVBoxLayout>

namespace qb {
namespace {

// The column's rows stretch across it.
QVBoxLayout* column(QWidget* host)
{
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    return rows;
}

} // namespace

ReportCard::ReportCard(ReportTargetKind kind, QString id, QString name, OnBlock onBlock, QWidget* parent)
    : QWidget(parent), _kind(kind), _id(std::move(id)), _name(std::move(name)), _onBlock(std::move(onBlock)),
      _crossfade(new StateCrossfade), _localizations(this, &AppLocalizationsScope::localizationsChanged,
                                                     [this](AppLocalizationsScope& scope) { relabel(scope); })
{
    auto* rows = column(this);
    _header = new SheetCardHeader({}, QString(), false);
    rows->addWidget(_header);
    rows->addSpacing(16);
    rows->addWidget(_crossfade);
    // The cross-fade keeps its stage's size requests to itself; the card's column must hear of them.
    _crossfade->installEventFilter(this);
    setStage(Stage::reasons);
}

bool ReportCard::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class returns false, so the cross-fade still handles it
    // itself.
    if (watched == _crossfade && event->type() == QEvent::LayoutRequest)
        _crossfade->updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void ReportCard::relabel(AppLocalizationsScope& scope)
{
    // Setting the current stage again rebuilds its body in the new language. It changes only what
    // is shown, so a report on its way is not sent twice. When the language is the same the body
    // is left alone.
    if (scope.localizations().language() != _language)
        setStage(_stage);
}

void ReportCard::setStage(Stage stage)
{
    _stage = stage;
    const Language language = AppLocalizationsScope::languageAt(this);
    _language = language;
    if (stage == Stage::sent)
        _header->setTexts(WidgetTexts::reportSent(language), WidgetTexts::reportSentBody(language));
    else
        _header->setTexts(_kind == ReportTargetKind::share ? WidgetTexts::reportLetter(language)
                                                           : WidgetTexts::reportPerson(_name, language),
                          WidgetTexts::whatsWrong(language));
    // Cleared before stageBody runs, because sent() sets it anew. In the other stages, and in a
    // sent stage without a block action, it stays null, which is why runBlock tests it.
    _blockButton = nullptr;
    _crossfade->setContent(int(stage), stageBody());
}

QWidget* ReportCard::stageBody()
{
    switch (_stage) {
    case Stage::reasons:
        return reasons();
    case Stage::sending:
        return new LoadingState;
    case Stage::sent:
        return sent();
    }
    Q_UNREACHABLE();
}

QWidget* ReportCard::reasons()
{
    auto* group = new KitTileGroup;
    const Language language = AppLocalizationsScope::languageAt(this);
    for (ReportReason reason :
         {ReportReason::harassment, ReportReason::spam, ReportReason::inappropriate, ReportReason::other}) {
        auto* item = new KitItem;
        item->setTitle(KitItem::titleText(WidgetTexts::reportReason(reason, language)));
        auto* tile = new KitTile(item);
        // The name comes from the reason and not from the title, so it does not change with the
        // language.
        tile->setObjectName(toName(reason));
        // The reason is captured by value, since the loop variable is gone by the time the tile is
        // pressed.
        tile->setOnPressed([this, reason] { send(reason); });
        group->addTile(tile);
    }
    return group;
}

QWidget* ReportCard::sent()
{
    auto* body = new QWidget;
    auto* rows = column(body);
    const Language language = AppLocalizationsScope::languageAt(this);
    // An empty `_onBlock` tests false, and then the stage offers Done alone.
    if (_onBlock) {
        _blockButton = new BlockButton(WidgetTexts::blockPerson(_name, language), [this] { block(); });
        _blockButton->setObjectName(QStringLiteral("block"));
        rows->addWidget(_blockButton);
        rows->addSpacing(8);
    }
    auto* done = new KitButton(KitButton::Variant::primary, WidgetTexts::done(language));
    done->setObjectName(QStringLiteral("done"));
    done->setOnPressed([this] { completeSheetFlow(this); });
    rows->addWidget(done);
    return body;
}

void ReportCard::send(ReportReason reason)
{
    // A second press finds the stage already moved on, because it changes below before the
    // coroutine starts. That keeps one choice from sending two reports.
    if (_stage != Stage::reasons)
        return;
    setStage(Stage::sending);
    spawnDetached(sendReport(this, _kind, reason, _id), QStringLiteral("report"));
}

// The kind, reason and id come by value into the coroutine's frame, because the card and its
// fields may be deleted during either wait.
QCoro::Task<> ReportCard::sendReport(QPointer<ReportCard> card, ReportTargetKind kind, ReportReason reason, QString id)
{
    co_await HapticFeedbackHelper::mediumImpact();
    if (!card)
        co_return;
    // The application's services lie above the frame that holds the sheet.
    const std::shared_ptr<LarkMoorAPI> api = DependencyInherited::of(card).api();
    bool failed = false;
    try {
        co_await api->reportContent(kind, reason, id);
    } catch (const AppException& error) {
        // Logged before the card is tested, so a failure leaves its trace even when the sheet has
        // closed.
        Log::error(QStringLiteral("[Report] Failed to report ") + toName(kind) + QLatin1Char(' ') + id +
                   QStringLiteral(": ") + error.toString());
        failed = true;
    }
    // A sheet closed meanwhile hears nothing of it.
    if (!card)
        co_return;
    if (failed) {
        // send accepts a reason only in this stage, so going back to it is what lets the user try
        // again.
        card->setStage(Stage::reasons);
        showErrorToast(card, WidgetTexts::reportFailed(AppLocalizationsScope::languageAt(card)));
        co_return;
    }
    card->setStage(Stage::sent);
}

void ReportCard::block()
{
    spawnDetached(runBlock(this, _onBlock), QStringLiteral("block from report"));
}

// `onBlock` is a copy kept in the coroutine's frame, so the function and what it captured live
// until the block has ended, even if the card is deleted first.
QCoro::Task<> ReportCard::runBlock(QPointer<ReportCard> card, OnBlock onBlock)
{
    auto answer = onBlock();
    bool blocked = false;
    try {
        blocked = co_await std::move(answer);
    } catch (...) {
        // The button went busy in its own activate, before block() was called, and does not end
        // that by itself. Both ways out of the wait therefore release it.
        if (card && card->_blockButton)
            card->_blockButton->setBusy(false);
        // Passed on to the task that block() handed to spawnDetached.
        throw;
    }
    if (!card)
        co_return;
    if (card->_blockButton)
        card->_blockButton->setBusy(false);
    // When the person was not blocked the sheet stays open, with the button ready for another
    // press.
    if (blocked)
        completeSheetFlow(card);
}

} // namespace qb
