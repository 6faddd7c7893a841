#pragma once

#include <QString>
#include <memory>

namespace qb {

// Keys "<name>#xxxxx" for pages made with arguments: five hex digits from one process-wide counter that
// wraps at 2^20 and skips numbers whose keys are still held, so two live pages never share such a key.
class PageKey {
public:
    static constexpr quint32 kRange = 1u << 20;

    // Claims the next free number; the returned holder releases it when the last copy goes.
    static std::shared_ptr<const PageKey> claim(const QString& name);
    // Moves the counter, so a test can reach the wrap.
    static void setNext(quint32 next);

    ~PageKey();
    PageKey(const PageKey&) = delete;
    PageKey& operator=(const PageKey&) = delete;

    const QString& text() const { return _text; }

private:
    PageKey(QString text, quint32 number) : _text(std::move(text)), _number(number) {}

    QString _text;
    quint32 _number;
};

} // namespace qb
