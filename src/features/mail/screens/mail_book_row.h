#pragma once

#include "features/mail/models/correspondent.h"

#include <QWidget>
#include <functional>

namespace qb {

class CorrespondentRow;
class SelfRow;

// One entry of the mail book as its rows show it.
struct MailBookEntry {
    Correspondent correspondent;
    bool selected = false;
    bool fresh = false;
    bool departing = false;

    bool operator==(const MailBookEntry&) const = default;
};

// A row of the book in its place: the user's own row or a friend's, 4 px in from each side and at most 664
// wide, centred, with a 4 px gap below it.
class MailBookRow : public QWidget {
    Q_OBJECT
public:
    using OnCorrespondent = std::function<void(const Correspondent&)>;

    static constexpr int maxWidth = 664;
    static constexpr int inset = 4;
    static constexpr int gap = 4;

    MailBookRow(const MailBookEntry& entry, OnCorrespondent onOpen, OnCorrespondent onSendTrack,
                QWidget* parent = nullptr);

    void apply(const MailBookEntry& entry);

    // Exactly one of the two is set.
    SelfRow* self() const { return _self; }
    CorrespondentRow* friendRow() const { return _friend; }
    QWidget* row() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowWidth(int width) const;

    SelfRow* _self = nullptr;
    CorrespondentRow* _friend = nullptr;
};

} // namespace qb
