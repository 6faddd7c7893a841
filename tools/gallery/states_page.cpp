#include "states_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_illustration.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_theme_scope.h"
#include "gallery_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qb {

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A framed box of a fixed size around `content`, so states that fill their space show where it ends.
QWidget* framed(QWidget* content, QSize size)
{
    auto* frame = new QWidget;
    frame->setFixedSize(size);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return frame;
}

// A filled block of a given height with a caption: the cross-fade's contents.
class Block : public QWidget {
public:
    Block(QString text, QColor color, int height) : _text(std::move(text)), _color(color) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), _color);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    QColor _color;
};

void sendMouse(QWidget* to, QEvent::Type type)
{
    const QPointF at(20, 20);
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

StatesPanel::StatesPanel(Brightness brightness, QWidget* parent) : QWidget(parent)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    new KitThemeScope(this, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    palette.setColor(QPalette::WindowText, theme->colorScheme.onSurface);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(8);

    page->addWidget(heading(QStringLiteral("Loaders 16, 20, 48 · marks mid-draw and complete"), this));
    auto* loaders = new QHBoxLayout;
    loaders->setSpacing(24);
    for (qreal size : {16.0, 20.0, 48.0})
        loaders->addWidget(new WaveformLoader(size), 0, Qt::AlignVCenter);
    for (int i = 0; i < 2; ++i) {
        auto* drawing = new WaveformLoader(48);
        _drawing.append(drawing);
        loaders->addWidget(drawing);
    }
    for (WaveformOutcome outcome : {WaveformOutcome::success, WaveformOutcome::failure}) {
        auto* complete = new WaveformLoader(48);
        complete->setReduceMotion(true);
        complete->setOutcome(outcome);
        loaders->addWidget(complete);
    }
    loaders->addStretch();
    page->addLayout(loaders);

    page->addWidget(heading(QStringLiteral("Empty, error and loading"), this));
    auto* states = new QHBoxLayout;
    states->addWidget(framed(new EmptyState({.icon = LucideGlyph::x,
                                             .title = QStringLiteral("No letters yet"),
                                             .body = QStringLiteral("Letters you send and receive show up here."),
                                             .action = new StateAction(QStringLiteral("Write a letter"), [] {})}),
                             QSize(300, 250)));
    states->addWidget(framed(new ErrorState(
                                 QStringLiteral("Could not load your mail"), [] {}, QStringLiteral("Retry")),
                             QSize(300, 250)));
    states->addWidget(framed(new LoadingState, QSize(200, 250)));
    states->addStretch();
    page->addLayout(states);

    page->addWidget(heading(QStringLiteral("Illustrations"), this));
    auto* illustrations = new QHBoxLayout;
    for (StateIllustrationKind kind :
         {StateIllustrationKind::mail, StateIllustrationKind::library, StateIllustrationKind::conversation,
          StateIllustrationKind::saved, StateIllustrationKind::settings})
        illustrations->addWidget(new StateIllustration(kind));
    illustrations->addStretch();
    page->addLayout(illustrations);

    page->addWidget(heading(QStringLiteral("Cross-fade from a taller child · hold at 0, half, busy"), this));
    auto* lower = new QHBoxLayout;
    _crossfade = new StateCrossfade;
    _crossfade->setFixedSize(240, 60);
    _crossfade->setContent(1, new Block(QStringLiteral("taller outgoing"), QColor(0x8a, 0x4f, 0xd8), 140));
    lower->addWidget(_crossfade, 0, Qt::AlignTop);
    auto* holds = new QVBoxLayout;
    holds->addWidget(new HoldToConfirm(QStringLiteral("Hold to delete"), [] {}));
    _held = new HoldToConfirm(QStringLiteral("Hold to delete"), [] {});
    holds->addWidget(_held);
    auto* busy = new HoldToConfirm(QStringLiteral("Hold to delete"), [] {});
    busy->setBusy(true);
    holds->addWidget(busy);
    lower->addLayout(holds);
    lower->addStretch();
    page->addLayout(lower);
    page->addStretch();
}

void StatesPanel::startHold()
{
    sendMouse(_held, QEvent::MouseButtonPress);
}

void StatesPanel::releaseHold()
{
    sendMouse(_held, QEvent::MouseButtonRelease);
}

void StatesPanel::showOutcomes()
{
    _drawing[0]->setOutcome(WaveformOutcome::success);
    _drawing[1]->setOutcome(WaveformOutcome::failure);
}

void StatesPanel::flipCrossfade()
{
    _crossfade->setContent(2, new Block(QStringLiteral("incoming"), QColor(0x2e, 0x7d, 0x5b), 60));
}

int showStates(QTextStream& out, const QString& screenshot, int okCode)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay states"));
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QList<StatesPanel*> panels;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        panels.append(new StatesPanel(brightness));
        row->addWidget(panels.last());
    }
    window.resize(row->sizeHint());
    // Staged on the animation timer so the shot lands mid-way: the held button reaches half its fill at
    // about 0.9 s, the marks are part drawn, the cross-fade is some 60 ms into its 200.
    constexpr int kShotAt = 900;
    QVariantAnimation stage;
    stage.setDuration(kShotAt);
    stage.setStartValue(0);
    stage.setEndValue(kShotAt);
    int step = 0;
    QObject::connect(&stage, &QVariantAnimation::valueChanged, &window, [&](const QVariant& value) {
        const int ms = value.toInt();
        if (step == 0 && ms >= 690) {
            ++step;
            for (StatesPanel* panel : panels)
                panel->showOutcomes();
        }
        if (step == 1 && ms >= 840) {
            ++step;
            for (StatesPanel* panel : panels)
                panel->flipCrossfade();
        }
    });
    // Shown for a person, the button lets go once the stage is over.
    if (screenshot.isEmpty()) {
        QObject::connect(&stage, &QVariantAnimation::finished, &window, [&] {
            for (StatesPanel* panel : panels)
                panel->releaseHold();
        });
    }
    return showPage(window, screenshot, out, okCode, kShotAt, [&] {
        for (StatesPanel* panel : panels)
            panel->startHold();
        stage.start();
    });
}

} // namespace qb
