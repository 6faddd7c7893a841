#pragma once

#include "core/data/models/enum_names.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace qb {

class TextFieldController;

// The operators a query can hold, in the order the query reader knows them.
enum class SearchOperator { from, artist, vibe, status };
template <> struct EnumNames<SearchOperator> {
    static constexpr std::array<std::string_view, 4> names{"from", "artist", "vibe", "status"};
};

namespace SearchOperatorX {
// The operator's name and a colon, as typed and as written into the query.
QString prefix(SearchOperator op);
// The operator named (in any letter case), else none.
std::optional<SearchOperator> fromName(const QString& name);
} // namespace SearchOperatorX

// One value a choice chip offers; labels are plain text.
struct SearchOperatorOption {
    QString value;
    QString label;
    char32_t icon = 0;
};

using SearchOptions = QMap<SearchOperator, QList<SearchOperatorOption>>;

// One chip of the bar. The chip's view owns the controller and the field, so removing the view disposes
// both.
struct SearchChipData {
    SearchOperator op;
    TextFieldController* controller;
    QPointer<QWidget> view;
};

} // namespace qb
