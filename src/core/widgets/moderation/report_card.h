#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/report_target.h"
#include "core/widgets/moderation/report_sheet.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class BlockButton;
class SheetCardHeader;
class StateCrossfade;

// The report sheet's content, a column inside the sheet's body: the heading, and by stage the reasons, a loader while
// the report is sent, then the block offer and Done. It moves from reasons to sending, then to sent, or back to reasons
// when sending failed.
class ReportCard : public QWidget {
    Q_OBJECT
public:
    enum class Stage { reasons, sending, sent };

    ReportCard(ReportTargetKind kind, QString id, QString name, OnBlock onBlock, QWidget* parent = nullptr);

    Stage stage() const { return _stage; }
    SheetCardHeader* header() const { return _header; }
    // Sends the report for `reason`; nothing while a report is being sent or once it was.
    void send(ReportReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<> sendReport(QPointer<ReportCard> card, ReportTargetKind kind, ReportReason reason, QString id);
    static QCoro::Task<> runBlock(QPointer<ReportCard> card, OnBlock onBlock);
    void setStage(Stage stage);
    QWidget* stageBody();
    QWidget* reasons();
    QWidget* sent();
    void block();

    // The card is made before it has a place under the language scope: it is worded again once it finds
    // one, and on every change of language.
    void relabel(AppLocalizationsScope& scope);

    ReportTargetKind _kind;
    QString _id;
    QString _name;
    OnBlock _onBlock;
    Stage _stage = Stage::reasons;
    SheetCardHeader* _header = nullptr;
    StateCrossfade* _crossfade;
    BlockButton* _blockButton = nullptr;
    Language _language = Language::en;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
