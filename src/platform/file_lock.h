#pragma once

#include <QString>

namespace qb {

// A lock one holder at a time has across the user's processes, on a file: held until released or this
// object goes, and let go by the kernel when the process ends, whichever way, so none is ever left
// stale. The file itself stays: a holder that removed it would let the next two lock two different files.
class FileLock {
public:
    enum class Outcome { taken, heldElsewhere, unavailable };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Never waits. Taken also when this object holds it already; unavailable when no file of the user's
    // own can be opened there (errorString() says why).
    Outcome tryLock();
    const QString& path() const { return _path; }
    QString errorString() const { return _error; }

private:
    QString _path;
    int _descriptor = -1;
    QString _error;
};

} // namespace qb
