/*
 * Builds five panels that launch a flight from a small search piece into a wide field and watch
 * for the moment to freeze it. The page installs its own animation driver first, whose clock
 * counts timer ticks instead of real time. script() then hands each panel a condition, which the
 * panel's frame handler checks against the flight's controller as the frames tick.
 */
#include "flights_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_icon.h"
#include "gallery_stage.h"
#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/scope/morph_scope.h"
#include "morph/shared/morph_shared_element.h"
#include "morph/skin/morph_skin.h"
#include "toolkit/overlay_host.h"
#include "toolkit/rounded_superellipse.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QGridLayout>
#include <QLabel>
#include <QTimerEvent>

namespace qb {

namespace {

constexpr char32_t inviteGlyph = LucideGlyph::userPlus;
const QString searchId = QStringLiteral("mail-search");
const QString glyphId = QStringLiteral("mail-search-glyph");

QWidget* glyphIn(QWidget* parent, QRect at)
{
    // The small piece and the field both build an element with this id, which ties the two ends of
    // the glyph's flight together.
    auto* shared =
        new MorphSharedElement(glyphId, MorphSharedFade::none, new KitIcon(GalleryStage::searchGlyph, 18), parent);
    shared->setGeometry(at);
    return shared;
}

// The wide search field the flight opens into.
QWidget* searchField(QColor text)
{
    auto* field = new QWidget;
    glyphIn(field, QRect(14, 13, 18, 18));
    auto* hint = new QLabel(QStringLiteral("Search correspondents"), field);
    hint->setTextFormat(Qt::PlainText);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, text);
    hint->setPalette(palette);
    hint->setGeometry(44, 0, 300, 44);
    return field;
}

// An 18 px icon sits centred in a 40 px piece at (40 - 18) / 2 = 11. With `shared` set, `glyph`
// goes unused, as glyphIn picks the search glyph itself.
QWidget* glyphPiece(char32_t glyph, bool shared)
{
    auto* piece = new QWidget;
    if (shared)
        glyphIn(piece, QRect(11, 11, 18, 18));
    else
        (new KitIcon(glyph, 18, std::nullopt, piece))->setGeometry(11, 11, 18, 18);
    return piece;
}

} // namespace

FlightPanel::FlightPanel(const QString& title, double inviteX, QWidget* parent) : QWidget(parent)
{
    const std::shared_ptr<const AppTheme> theme = AppTheme::of(Brightness::light, VisualDensity{});
    new ThemeScope(this, theme);
    GalleryStage::kitScope(this, *theme);
    new MorphScope(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->scaffoldBackgroundColor);
    palette.setColor(QPalette::WindowText, theme->colorScheme.onSurface);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* caption = new QLabel(title, this);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(16, 200, 420, 20);

    _skin = new MorphSkin(this);
    _skin->setCell(3);
    _skin->setColor(theme->colorScheme.surfaceContainerHighest);
    _skin->setStroke(AppSkin::floatingContour(theme->colorScheme));
    // The search piece spans x 20 to 60 and the invite piece starts at 20 + inviteX, so the gap is
    // inviteX - 40: 52 leaves 12 px, 48 leaves 8 px.
    _skin->setPieces({
        MorphPiece{.id = searchId,
                   .rect = QRectF(20, 20, 40, 40),
                   .radius = 16,
                   .autoTag = true,
                   .child = glyphPiece(GalleryStage::searchGlyph, true)},
        MorphPiece{.id = QStringLiteral("invite"),
                   .rect = QRectF(20 + inviteX, 20, 40, 40),
                   .radius = 16,
                   .child = glyphPiece(inviteGlyph, false)},
    });
    // Created last, so Qt stacks it above the caption and the skin.
    _overlay = new OverlayHost(this);
}

void FlightPanel::resizeEvent(QResizeEvent*)
{
    // Room around the pieces for the landing bump.
    _skin->setGeometry(4, 120, 180, 80);
}

void FlightPanel::script(Stop stop, bool closeWhenOpen)
{
    const AppTheme& theme = ThemeScope::of(this);
    const QColor text = theme.colorScheme.onSurface;
    // The builder holds `text` by value, since it may run after this method returns. In an area
    // 460 px wide the target rect runs from x 16 to 444, and its radius of 22 is half its height.
    _flight = MorphFlight::launch(
        _skin,
        {.builder = [text](MorphFlight&) { return searchField(text); },
         .tagId = searchId,
         .overlay = _overlay,
         .label = QStringLiteral("Search"),
         .target = {.rectBuilder = [](QSizeF size, QMarginsF) { return QRectF(16, 16, size.width() - 32, 44); },
                    .shape = {RoundedBorder::Kind::roundedSuperellipse, 22, BorderSide{theme.colorScheme.outline, 1}},
                    .color = theme.colorScheme.surfaceContainerHighest}});
    MorphFlight* flight = _flight.get();
    // Captures the raw pointer: a shared one, stored in the flight's own connection, would keep
    // the flight alive.
    connect(flight, &MorphFlight::frameTicks, this, [flight, stop, closeWhenOpen] {
        MorphController& controller = flight->controller();
        // Open at rest means target 1 with the spring still. `stop` is not asked on this tick,
        // only on later ones while the spring moves.
        if (closeWhenOpen && controller.target() == 1 && !controller.isAnimating()) {
            flight->close();
            return;
        }
        if (controller.isAnimating() && stop(*flight))
            controller.stop();
    });
}

class FlightsPage::FrameDriver : public QAnimationDriver {
public:
    // Ten ticks read as 160 ms however long they took. stop() does not reset the count, so this
    // time never runs backwards.
    qint64 elapsed() const override { return _frames * 16; }

protected:
    void start() override
    {
        _timer.start(16, this);
        QAnimationDriver::start();
    }
    void stop() override
    {
        _timer.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != _timer.timerId())
            return;
        // Counted before advance(), which makes the animations read elapsed().
        ++_frames;
        advance();
    }

private:
    QBasicTimer _timer;
    qint64 _frames = 0;
};

FlightsPage::~FlightsPage()
{
    // Hands animations back to Qt's default driver before `_driver` is destroyed. The panels go
    // later still, as children deleted by the QWidget base.
    _driver->uninstall();
}

FlightsPage::FlightsPage(QWidget* parent) : QWidget(parent), _driver(std::make_unique<FrameDriver>())
{
    // Installed before the panels exist, so their animations start on the counted clock.
    _driver->install();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    const QStringList titles{QStringLiteral("Opening, progress about 0.3"),
                             QStringLiteral("Opening, progress about 0.6"), QStringLiteral("Open at rest"),
                             QStringLiteral("Landing, with the bump"),
                             QStringLiteral("Just after take-off: the blob stays joined (pieces 8 px apart)")};
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The mail panel sets its pieces 12 px apart; the last panel brings them within the blend radius.
        auto* panel = new FlightPanel(titles[i], i == titles.size() - 1 ? 48 : 52, this);
        grid->addWidget(panel, int(i) / 2, int(i) % 2);
        _panels.append(panel);
    }
}

void FlightsPage::script()
{
    const auto opened = [](double at) {
        // Compares with >= because the value moves in steps: with 0.3, a step from 0.27 to 0.33
        // halts at 0.33. The target check keeps a closing flight from matching.
        return [at](const MorphFlight& flight) {
            return flight.controller().target() == 1 && flight.controller().value() >= at;
        };
    };
    _panels[0]->script(opened(0.3));
    _panels[1]->script(opened(0.6));
    // Never halts the spring, so it runs until it settles open.
    _panels[2]->script([](const MorphFlight&) { return false; });
    // The deepest point of the swing below 0 after the handoff.
    _panels[3]->script(
        [](const MorphFlight& flight) { return flight.isLanding() && flight.controller().velocity() >= 0; }, true);
    _panels[4]->script(opened(0.02));
}

} // namespace qb
