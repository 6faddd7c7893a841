#pragma once

#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/scope.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

// A title with its value: on one row, the value at the end, while both fit with 16 between them at the
// current text scale; otherwise the value stands 4 below the title.
class TitledValue : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 16;
    static constexpr int stackGap = 4;

    TitledValue(const QString& title, const QString& value, KitText::StyleOf titleStyle = {},
                QWidget* parent = nullptr);

    KitText* title() const { return _title; }
    KitText* value() const { return _value; }
    void setTitle(const QString& title);
    void setValue(const QString& value);
    // Whether title and value stand in a column at `width`.
    bool stackedAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double widthOf(const KitText* text) const;
    void relayout();

    KitText* _title;
    KitText* _value;
    ScopeLink<ViewPaddingScope> _scale;
    // The texts measure in the kit theme, which they find on their own after this one does.
    KitThemeLink _theme{this, [this](const KitTheme&) {
                            QMetaObject::invokeMethod(this, &TitledValue::relayout, Qt::QueuedConnection);
                        }};
};

} // namespace qb
