#include "toolkit/navigation/page_hero.h"

#include "core/utils/soft_assert.h"

namespace qb {

PageHero::PageHero(QString tag, QWidget* child, QWidget* parent) : QWidget(parent), _tag(std::move(tag)), _child(child)
{
    _child->setParent(this);
    _child->show();
}

void PageHero::setFlying(bool flying)
{
    _flying = flying;
    _child->setVisible(!flying);
}

QHash<QString, PageHero*> PageHero::heroesOf(QWidget* page)
{
    QHash<QString, PageHero*> heroes;
    if (!page)
        return heroes;
    for (PageHero* hero : page->findChildren<PageHero*>()) {
        // Heroes of a nested page that is not on show are not on this page.
        if (!hero->isVisibleTo(page))
            continue;
        if (heroes.contains(hero->tag())) {
            softAssertFailed(QStringLiteral("There are multiple heroes that share the same tag within a subtree: ") +
                                 hero->tag(),
                             QStringLiteral("PageHero"));
            continue;
        }
        heroes.insert(hero->tag(), hero);
    }
    return heroes;
}

QSize PageHero::sizeHint() const
{
    return _child->sizeHint();
}

QSize PageHero::minimumSizeHint() const
{
    return _child->minimumSizeHint();
}

void PageHero::resizeEvent(QResizeEvent*)
{
    _child->setGeometry(rect());
}

} // namespace qb
