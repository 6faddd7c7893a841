#pragma once

class QWidget;

namespace qb {

class AdaptivePage;

// Makes the widget of a page by its route. The navigator calls it once per page; the page then owns the
// widget for its whole life.
class PageFactory {
public:
    virtual ~PageFactory() = default;
    virtual QWidget* createWidget(const AdaptivePage& page) = 0;
};

} // namespace qb
