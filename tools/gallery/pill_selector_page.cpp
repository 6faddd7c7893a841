/*
 * Shows two themed panels of pill selectors and reaction glyphs and drives them through a scripted
 * drag and three pulses. showPillSelector installs its own animation driver first, builds the
 * panels, and does the staging in a zero timer that fires once the event loop runs. Each pass of
 * the staging loop sends the input due at that millisecond and then steps the clock by one, so the
 * final frame doesn't depend on how fast the machine is. The panels expose the dragged selector
 * and the pulses for this loop, and the order of the pulses must match the order in which the loop
 * plays them.
 */
#include "pill_selector_page.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "desktop_kit/kit_theme_scope.h"
#include "gallery_stage.h"
#include "gallery_window.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qb {

namespace {

constexpr int kGlyph = 40;

// Animation time that moves only when the page steps it, so the shot shows one chosen instant.
class SteppedDriver final : public QAnimationDriver {
public:
    // Animations read their time from here instead of the wall clock, so they stand still between
    // steps.
    qint64 elapsed() const override { return _ms; }
    // Time moves even when no animation runs. Events are handled before advancing because Qt
    // starts a new animation through a queued call; without that, one begun just before the step
    // would miss it.
    void step(qint64 ms)
    {
        _ms += ms;
        QCoreApplication::processEvents();
        if (isRunning())
            advance();
    }

private:
    qint64 _ms = 0;
};

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The colour goes into WindowText, the palette role a QLabel draws its text with.
QLabel* slotLabel(const QString& text, QColor color)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The slot count and the names must agree, since the builder indexes `names` by slot. The builder
// captures both the names and the scheme by value, so it can still be called after this function
// and the panel's constructor have returned.
InkPillSelector::Config selectorConfig(const ColorScheme& scheme, std::optional<int> selected, InkPillLift lift)
{
    const QStringList names{QStringLiteral("Listened"), QStringLiteral("Good"), QStringLiteral("Love it")};
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(3, InkPillSlot{});
    config.selected = selected;
    config.slotBuilder = [names, scheme](int slot, bool active, std::optional<int>) {
        return slotLabel(names[slot], active ? scheme.primary : scheme.onSurface);
    };
    config.accent = scheme.surface;
    config.lift = lift;
    // Choices are dropped: nothing here feeds a new selection back into the config.
    config.onChanged = [](int) {};
    return config;
}

// A fixed-size box with room around the selector for what its pill paints beyond it.
QWidget* boxed(QWidget* content, QSize size)
{
    auto* frame = new QWidget;
    // Leaves 20 px at each side and 14 px above and below: a 330 by 40 selector gets a box of 370
    // by 68 and sits at (20, 14).
    frame->setFixedSize(size.width() + 40, size.height() + 28);
    content->setParent(frame);
    content->setGeometry(20, 14, size.width(), size.height());
    return frame;
}

} // namespace

PillSelectorPanel::PillSelectorPanel(Brightness brightness, QWidget* parent) : QWidget(parent)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    const ColorScheme& scheme = theme->colorScheme;
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    new KitThemeScope(this, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, scheme.surface);
    // Headings set no colour of their own and inherit this one, while slot labels override it.
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(6);
    const QSize selectorSize(330, 40);

    page->addWidget(heading(QStringLiteral("free · lifted mid-drag")));
    _dragged = new InkPillSelector(selectorConfig(scheme, 0, InkPillLift::free));
    page->addWidget(boxed(_dragged, selectorSize));

    page->addWidget(heading(QStringLiteral("contained · separators")));
    InkPillSelector::Config contained = selectorConfig(scheme, 0, InkPillLift::contained);
    contained.gap = 1;
    // A separator near the active slot turns transparent but is still a widget.
    contained.separatorBuilder = [scheme](int, bool nearActive) {
        auto* line = new QWidget;
        line->setAutoFillBackground(true);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, nearActive ? Qt::transparent : scheme.outlineVariant);
        line->setPalette(linePalette);
        return line;
    };
    page->addWidget(boxed(new InkPillSelector(contained), selectorSize));

    page->addWidget(heading(QStringLiteral("detached · slot-coloured ink")));
    InkPillSelector::Config detached = selectorConfig(scheme, 2, InkPillLift::detached);
    // One ink per slot, in slot order; a fourth slot would need a fourth colour. Each is washed
    // against this theme's surface, so the two panels differ.
    const QList<QColor> inks{QColor(0x5b, 0x8d, 0xef), QColor(0x3f, 0xb9, 0x7a), QColor(0xef, 0x6b, 0x5b)};
    detached.ink = [inks, scheme](int slot) { return AppPalette::wash(inks[slot], scheme.surface); };
    page->addWidget(boxed(new InkPillSelector(detached), selectorSize));

    page->addWidget(heading(QStringLiteral("nothing selected")));
    page->addWidget(
        boxed(new InkPillSelector(selectorConfig(scheme, std::nullopt, InkPillLift::contained)), selectorSize));

    page->addWidget(heading(QStringLiteral("Reactions · rest, preview, pulse peak")));
    auto* glyphs = new QGridLayout;
    glyphs->setHorizontalSpacing(70);
    glyphs->setVerticalSpacing(72);
    glyphs->setContentsMargins(40, 40, 40, 20);
    // Start and end are both 1.0, so its value is 1.0 without ever being started. The three glyphs
    // of the middle row share it and hold the full preview pose.
    auto* preview = new QVariantAnimation(this);
    preview->setStartValue(1.0);
    preview->setEndValue(1.0);
    const QList<Reaction> reactions{Reaction::skip, Reaction::good, Reaction::fire};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < reactions.size(); ++column) {
            ReactionIconPainter glyph{reactions[column], scheme.onSurface};
            if (row == 1)
                glyph.preview = preview;
            // Only the last row gets feedback objects, one per glyph. They are appended in column
            // order, so pulses()[0] to pulses()[2] belong to skip, good and fire, as the staging
            // loop expects.
            if (row == 2) {
                auto* feedback = new ReactionFeedback(this);
                _pulses.append(feedback);
                glyph.feedback = feedback;
            }
            glyphs->addWidget(new ReactionIcon(glyph, kGlyph), row, column);
        }
    }
    page->addLayout(glyphs);
    page->addStretch();
}

int showPillSelector(QTextStream& out, const QString& screenshot, int okCode)
{
    SteppedDriver driver;
    // Installed before any widget exists, so no animation of the page starts on the default clock.
    driver.install();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay pill selector"));
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QList<PillSelectorPanel*> panels;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        panels.append(new PillSelectorPanel(brightness));
        row->addWidget(panels.last());
    }
    window.show();
    QApplication::setActiveWindow(&window);

    QTimer::singleShot(0, &window, [&] {
        // The pulses start staggered so that each is at its peak at the last step: the headphones' pop
        // at a third of 560 ms, the thumb's lift at 38 % of 600 ms, the heart's leap at 42 % of 840 ms.
        const qint64 peaks[] = {185, 228, 353};
        // The longest of the peaks, so the slowest pulse starts at t = 0 and the others later.
        const qint64 end = 353;
        // The press lands at half of the 40 px height and at 55, the middle of the first third of
        // the 330 px width, where the selected slot 0 lies. No release follows, so the pill is
        // still held in the shot.
        for (PillSelectorPanel* panel : panels)
            GalleryStage::mouse(panel->dragged(), QEvent::MouseButtonPress, {55, 20}, Qt::LeftButton);
        for (qint64 t = 0; t <= end; t += 1) {
            for (PillSelectorPanel* panel : panels) {
                for (int i = 0; i < 3; ++i) {
                    // Counts back from the end: the pulses start at t = 168, 125 and 0, leaving
                    // 185, 228 and 353 ms for each to run.
                    if (t == end - peaks[i])
                        panel->pulses()[i]->play(i == 0 ? Reaction::skip : i == 1 ? Reaction::good : Reaction::fire);
                }
                // Eleven moves, at t = 0, 16 and so on to 160, carry the pointer from x = 55 to
                // 183. It then rests there while the pulses run on.
                if (t % 16 == 0 && t <= 160)
                    GalleryStage::mouse(panel->dragged(), QEvent::MouseMove, {55 + t * 0.8, 20}, Qt::LeftButton);
            }
            driver.step(1);
        }
        // Without a path the window stays open on the staged instant, as nothing steps the clock
        // any more.
        if (screenshot.isEmpty())
            return;
        saveShot(window.grab(), screenshot, out, okCode);
    });
    const int code = QApplication::exec();
    driver.uninstall();
    return code;
}

} // namespace qb
