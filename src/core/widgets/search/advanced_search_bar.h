#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/search/search_operator.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace qb {

class KitIcon;
class KitTextField;
class TextFieldController;
class WaveformLoader;
class WrappingRunLayout;

// A one-line search field in which typed operators ("from:", any letter case) become chips. After every
// edit it reports one query: each chip with a value as prefix and value (in double quotes when the value
// holds a space, otherwise as typed), then the trimmed free text, joined by single spaces. The owner
// keeps a QPointer to the bar to insert operators and to clear it.
class AdvancedSearchBar : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString& query)>;

    AdvancedSearchBar(QString hint, bool busy, OnChanged onChanged, SearchOptions options, QWidget* parent = nullptr);
    ~AdvancedSearchBar() override;

    void setBusy(bool busy);
    // The hint and the option labels in another language; chips already chosen relabel too.
    void setTexts(QString hint, SearchOptions options);
    // Adds an empty chip; an empty chip leaves the query as it was, so nothing is reported.
    void insertOperator(SearchOperator op);
    // Removes every chip and the free text, then reports the empty query once.
    void clear();

    const QList<SearchChipData>& chips() const { return _chips; }
    TextFieldController* freeText() const { return _freeText; }
    KitTextField* freeTextField() const { return _field; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _onPlainTextChanged();
    QString _buildQueryString() const;
    void _removeChip(QWidget* view);
    void appendChip(SearchOperator op);
    void report();
    void refreshHint();
    // A tap zone high: the line of chips and text centred in it, with or without a chip.
    void fitDensity();

    QString _hint;
    OnChanged _onChanged;
    SearchOptions _options;
    QList<SearchChipData> _chips;
    TextFieldController* _freeText;
    KitIcon* _searchIcon;
    WaveformLoader* _loader;
    QHBoxLayout* _row;
    WrappingRunLayout* _run;
    KitTextField* _field;
    // Set while clear() empties the free text, which must not turn into a chip.
    bool _clearing = false;
    ScopeLink<AppDensityScope> _density;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
