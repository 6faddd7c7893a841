#include "layout_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_context.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/layout/master_detail_panes.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "gallery_window.h"
#include "support/platform/fake_display_features.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qb {

namespace {

constexpr QSize kWindowSize(980, 380);
// Where the scripted hinge crosses each window.
const QRectF kHingeBounds(640, 0, 20, kWindowSize.height());

const WindowZone kCaptionZone{
    .trailing =
        WindowZoneEdge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};

FakeDisplayFeatures& displayFeatures()
{
    static FakeDisplayFeatures features;
    return features;
}

void toggleHinge()
{
    const bool on = displayFeatures().features().isEmpty();
    displayFeatures().setFeatures(on ? QList<DisplayFeature>{{kHingeBounds, DisplayFeature::Type::hinge}}
                                     : QList<DisplayFeature>{});
}

// A surface of the scheme's colour: the panes' backgrounds.
class Surface : public QWidget {
public:
    explicit Surface(QColor color) : _color(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _color); }

private:
    QColor _color;
};

QWidget* sidebarEntries()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SidebarNavItem(
        LucideGlyph::send, QStringLiteral("Send"), false, [] {}, true));
    layout->addWidget(new SidebarNavItem(LucideGlyph::library, QStringLiteral("Library"), true, [] {}));
    layout->addWidget(new SidebarNavItem(
        LucideGlyph::mail, QStringLiteral("Mail"), false, [] {}, false, true));
    layout->addWidget(new SidebarNavItem(LucideGlyph::user, QStringLiteral("Profile"), false, [] {}));
    layout->addStretch();
    return column;
}

// A list of correspondents below the caption band, one hairline between rows.
QWidget* masterList(const ColorScheme& scheme)
{
    auto* list = new Surface(scheme.surface);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(16, captionBand + 8, 16, 8);
    layout->setSpacing(10);
    for (const QString& name : {QStringLiteral("Ada Lovelace"), QStringLiteral("Grace Hopper"),
                                QStringLiteral("Alan Turing"), QStringLiteral("Edsger Dijkstra")}) {
        auto* label = new QLabel(name);
        label->setTextFormat(Qt::PlainText);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, scheme.onSurface);
        label->setPalette(palette);
        layout->addWidget(label);
        layout->addWidget(new Hairline(Qt::Horizontal));
    }
    layout->addStretch();
    return list;
}

QWidget* detailPlaceholder(const ColorScheme& scheme)
{
    auto* pane = new Surface(scheme.surfaceContainerLowest.value_or(scheme.surface));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, captionBand, 0, 0);
    layout->addWidget(new EmptyState({.icon = LucideGlyph::mail,
                                      .title = QStringLiteral("No conversation open"),
                                      .body = QStringLiteral("A scripted hinge splits the panes around it."),
                                      .action = new StateAction(QStringLiteral("Toggle hinge"), toggleHinge)}));
    return pane;
}

} // namespace

LayoutWindow::LayoutWindow(Brightness brightness, const QTemporaryDir& folder, const QString& name)
    : _frame(this, brightness, AppDensity::compact, kCaptionZone, kWindowSize.width(),
             folder.filePath(name + QStringLiteral(".ini")))
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    setWindowTitle(QStringLiteral("Quillbay layout"));
    _hinge = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    connect(&displayFeatures(), &DisplayFeatures::featuresChanged, this, [this] { update(); });
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, scheme.surface);
    setPalette(palette);

    auto* panes =
        new MasterDetailPanes(QStringLiteral("mail_master_width_px_v1"), masterList(scheme), detailPlaceholder(scheme));
    _shell = new ResizableSidebarShell(true, sidebarEntries(), panes);
    _buttons = new WindowButtonsLayer(&_frame.chrome(), _shell, this);
    _buttons->apply(kCaptionZone);
    new OverlayHost(this);
    resize(kWindowSize);
}

LayoutWindow::~LayoutWindow()
{
    // The views and scopes go while the chrome controller and the container's channels are still here.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

void LayoutWindow::paintEvent(QPaintEvent*)
{
    if (displayFeatures().features().isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(kHingeBounds, QBrush(_hinge, Qt::BDiagPattern));
}

void LayoutWindow::resizeEvent(QResizeEvent*)
{
    _frame.followWidth();
    _buttons->setGeometry(rect());
}

void LayoutWindow::dragToRail()
{
    QWidget* edge = _shell->divider();
    const QPointF at(edge->width() / 2.0, 200);
    const auto send = [&](QEvent::Type type, qreal dx, Qt::MouseButtons buttons) {
        const QPointF local = at + QPointF(dx, 0);
        QMouseEvent event(type, local, edge->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(edge, &event);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    send(QEvent::MouseMove, -200, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, -200, Qt::NoButton);
}

int showLayout(QTextStream& out, const QString& screenshot, int okCode)
{
    ServiceOverride<DisplayFeatures> features(displayFeatures());
    QTemporaryDir folder;
    QList<LayoutWindow*> text;
    QList<LayoutWindow*> rail;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        text.append(new LayoutWindow(brightness, folder, QStringLiteral("text-") + theme));
        rail.append(new LayoutWindow(brightness, folder, QStringLiteral("rail-") + theme));
    }
    for (LayoutWindow* window : text + rail)
        window->show();
    const int rows = 3;
    QPixmap sheet(kWindowSize.width() * 2, kWindowSize.height() * rows);
    QPainter painter(&sheet);
    // The rail's snap is over by 300 ms; the hinge is put in then and the panes follow it at once.
    QVariantAnimation stage;
    stage.setDuration(700);
    stage.setStartValue(0);
    stage.setEndValue(700);
    bool grabbed = false;
    QObject::connect(&stage, &QVariantAnimation::valueChanged, &stage, [&](const QVariant& value) {
        if (grabbed || value.toInt() < 400)
            return;
        grabbed = true;
        for (int column = 0; column < 2; ++column) {
            painter.drawPixmap(column * kWindowSize.width(), 0, text[column]->grab());
            painter.drawPixmap(column * kWindowSize.width(), kWindowSize.height(), rail[column]->grab());
        }
        toggleHinge();
    });
    QObject::connect(&stage, &QVariantAnimation::finished, &stage, [&] {
        for (int column = 0; column < 2; ++column)
            painter.drawPixmap(column * kWindowSize.width(), 2 * kWindowSize.height(), text[column]->grab());
        painter.end();
        if (screenshot.isEmpty())
            return;
        saveShot(sheet, screenshot, out, okCode);
    });
    QTimer::singleShot(0, text.first(), [&] {
        for (LayoutWindow* window : rail)
            window->dragToRail();
        stage.start();
    });
    const int code = QApplication::exec();
    qDeleteAll(text + rail);
    return code;
}

} // namespace qb
