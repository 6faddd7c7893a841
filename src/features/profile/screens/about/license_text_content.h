#pragma once

#include "core/app/config/oss_license_group.h"
#include "toolkit/scope.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace qb {

// One block of a licence's text page: the page's heading, a divider between two licences, a paragraph,
// or the space below the end.
struct LicenseBlock {
    enum class Kind { heading, divider, paragraph, end };
    Kind kind = Kind::paragraph;
    QString key;
    QString text = {};
    // A paragraph's indent in steps, or LicenseParagraph::centeredIndent.
    int indent = 0;
};

// A block as a row of the page: its view inset to the settings column.
class LicenseBlockRow : public QWidget {
    Q_OBJECT
public:
    explicit LicenseBlockRow(const LicenseBlock& block, QWidget* parent = nullptr);

    void apply(const LicenseBlock& block);
    QWidget* view() const { return _view; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins marginsAt(int width) const;

    LicenseBlock::Kind _kind;
    int _indent;
    QWidget* _view;
    ScopeLink<ViewPaddingScope> _padding;
};

using LicenseBlockRows = KeyedRows<LicenseBlock, LicenseBlockRow>;

// The full text of one package's licences. The blocks are made once from the group; the list builds a
// row only for the blocks near the viewport, so the longest licence lays out a screenful at a time.
class LicenseTextContent : public ScrollView {
    Q_OBJECT
public:
    explicit LicenseTextContent(OssLicenseGroup license, QWidget* parent = nullptr);

    const QList<LicenseBlock>& blocks() const { return _blocks; }
    LicenseBlockRows* rows() const { return _rows; }

    static QList<LicenseBlock> blocksOf(const OssLicenseGroup& license);

private:
    OssLicenseGroup _license;
    QList<LicenseBlock> _blocks;
    LicenseBlockRows* _rows;
};

} // namespace qb
