#pragma once

#include "json/json_type.h"

#include <QList>
#include <QString>

namespace qb {

// The text elements of a JSON array in order; elements of other types are dropped.
inline QList<QString> textsIn(const JsonValue& list)
{
    QList<QString> texts;
    for (const auto& element : list) {
        if (element.is_string())
            texts.append(QString::fromStdString(element.get<std::string>()));
    }
    return texts;
}

inline JsonValue toJsonTexts(const QList<QString>& texts)
{
    JsonValue list = JsonValue::array();
    for (const auto& text : texts)
        list.push_back(text.toStdString());
    return list;
}

} // namespace qb
