/*
 * Builds a title, a message and two stacked buttons, and shows them through the kit's dialog. Each
 * button passes its bool to the answer function, and the awaiting coroutine returns the dialog's
 * result to the caller unchanged.
 */
#include "core/widgets/sheets/confirmation_dialog.h"

#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog.h"
#include "desktop_kit/kit_text.h"

#include <QVBoxLayout>

namespace qb {
namespace {

// Returns a widget without a parent, which the caller has to take over; the layout makes the texts
// and buttons its children.
QWidget* confirmationContent(const QString& title, const QString& message, const QString& confirmLabel,
                             const QString& cancelLabel, const std::function<void(bool)>& answer)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new KitText(title, [](const KitTheme& theme) { return theme.dialogStyle.title; }));
    column->addSpacing(8);
    auto* body = new KitText(message, [](const KitTheme& theme) { return theme.dialogStyle.body; });
    body->setWrapping(true);
    column->addWidget(body);
    column->addSpacing(24);
    auto* confirm = new KitButton(KitButton::Variant::destructive, confirmLabel);
    confirm->setObjectName(QStringLiteral("confirm"));
    // The function is captured by copy, because the press comes after this call and its reference
    // parameter are gone.
    confirm->setOnPressed([answer] { answer(true); });
    column->addWidget(confirm);
    column->addSpacing(8);
    auto* cancel = new KitButton(KitButton::Variant::outline, cancelLabel);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setOnPressed([answer] { answer(false); });
    column->addWidget(cancel);
    return content;
}

} // namespace

// The strings are taken by value: a coroutine can outlast the caller's arguments, and references
// to temporaries would dangle after a suspension.
QCoro::Task<std::optional<bool>> showConfirmationDialog(QWidget* from, QString title, QString message,
                                                        QString confirmLabel, QString cancelLabel)
{
    // The builder holds its own copies of the texts, so it does not depend on when the dialog
    // calls it.
    std::function<QWidget*(std::function<void(bool)>)> build = [title, message, confirmLabel,
                                                                cancelLabel](std::function<void(bool)> answer) {
        return confirmationContent(title, message, confirmLabel, cancelLabel, answer);
    };
    const KitDialogWidth width{280, 560};
    co_return co_await showKitDialog<bool>(from, std::move(build), width);
}

} // namespace qb
