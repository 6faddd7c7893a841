#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace qb {

// A stacked sheet's content: its header over its body, `spacing` apart.
inline QWidget* cardColumn(QWidget* header, QWidget* body, int spacing)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(header);
    layout->addWidget(body);
    return content;
}

} // namespace qb
