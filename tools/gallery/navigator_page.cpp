/*
 * Drives a page navigator with numbered placeholder pages, using buttons that push, pop and
 * replace. The handlers edit the navigator's list of pages, and the factory turns each page into a
 * card when asked. Page numbers come from one counter that only goes up, so a popped number isn't
 * used again.
 */
#include "navigator_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "gallery_stage.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"

#include <QAbstractAnimation>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace qb {

namespace {

constexpr char32_t kBackGlyph = LucideGlyph::arrowLeft;

// Each page a card in the kit's muted fill, named after its page.
class Placeholders final : public PageFactory {
public:
    QWidget* createWidget(const AdaptivePage& page) override
    {
        auto* card = new QWidget;
        auto* layout = new QVBoxLayout(card);
        layout->addStretch();
        layout->addWidget(GalleryStage::heading(page.name()), 0, Qt::AlignCenter);
        layout->addWidget(GalleryStage::caption(QStringLiteral("A placeholder page")), 0, Qt::AlignCenter);
        layout->addStretch();
        // The fill uses the Window colour inherited from the navigator, whose palette the panel's
        // constructor sets.
        card->setAutoFillBackground(true);
        return card;
    }
};

PagePtr pageNumbered(int number)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("Page %1").arg(number)});
}

} // namespace

NavigatorPanel::NavigatorPanel(Brightness brightness) : _factory(std::make_unique<Placeholders>())
{
    // Must come first: the kit theme is looked up at the end of this constructor and used without
    // a null check.
    GalleryStage::theme(this, brightness);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* bar = new QHBoxLayout;
    auto* back = new KitIconButton(KitButton::Variant::ghost, kBackGlyph, 20, QStringLiteral("Back"));
    back->setOnPressed([this] { _navigator->requestBack(); });
    bar->addWidget(back);
    const auto button = [&](const QString& text, void (NavigatorPanel::*action)()) {
        auto* made = new KitButton(KitButton::Variant::outline, text);
        // The action is copied because this handler runs long after the helper's own arguments are
        // gone.
        made->setOnPressed([this, action] { (this->*action)(); });
        bar->addWidget(made);
    };
    button(QStringLiteral("Push"), &NavigatorPanel::push);
    button(QStringLiteral("Pop"), &NavigatorPanel::pop);
    button(QStringLiteral("Replace"), &NavigatorPanel::replace);
    bar->addStretch();
    column->addLayout(bar);

    _navigator = new AppNavigatorWidget({.navigation = {.pages = {pageNumbered(++_made)}}, .factory = _factory.get()});
    _navigator->setMinimumSize(480, 320);
    column->addWidget(_navigator, 1);
    // The pages' cards in the kit's muted fill, so the zoom shows one page over the other.
    QPalette cards = palette();
    cards.setColor(QPalette::Window, KitThemeScope::maybeOf(this)->colors.muted);
    _navigator->setPalette(cards);
}

// Members are destroyed before QWidget deletes its children, so without this the factory would go
// while the navigator still held a pointer to it.
NavigatorPanel::~NavigatorPanel()
{
    delete _navigator; // before the factory its pages were made by
}

void NavigatorPanel::push()
{
    const PagePtr next = pageNumbered(++_made);
    _navigator->navigator().change([&](Pages pages) { return pages << next; });
}

void NavigatorPanel::pushFrozenHalfway()
{
    push();
    if (auto* transition = _navigator->findChild<QAbstractAnimation*>()) {
        // Where the eased zoom is half done: the old page half faded out, the new one half in.
        transition->pause();
        // Solves 1 - (1 - t)³ = 0.5, which gives t of about 0.206. A transition of 300 ms is held
        // at 61 ms, as the cast drops the fraction.
        transition->setCurrentTime(int(transition->totalDuration() * (1 - std::cbrt(0.5))));
    }
}

void NavigatorPanel::pop()
{
    _navigator->navigator().pop();
}

// Swaps only the top page, so there must be one: pages 1 and 2 become 1 and 3.
void NavigatorPanel::replace()
{
    const PagePtr next = pageNumbered(++_made);
    _navigator->navigator().change([&](Pages pages) {
        pages.last() = next;
        return pages;
    });
}

} // namespace qb
