#pragma once

#include "json/app_exception.h"

namespace qb {

// Any failure of the local database: opening, a statement, or a stored value that does not read.
class DatabaseError : public AppException {
public:
    explicit DatabaseError(QString message) : _message(std::move(message)) {}

    const QString& message() const { return _message; }
    QString toString() const override;

protected:
    virtual QString typeName() const { return QStringLiteral("DatabaseError"); }

private:
    QString _message;
};

// SQLite refused a statement or the file; `code` is the extended result code.
class SqliteError : public DatabaseError {
public:
    SqliteError(int code, QString message) : DatabaseError(std::move(message)), code(code) {}

    int code;

    // The file is damaged or is not a database at all.
    bool meansUnusableFile() const;

protected:
    QString typeName() const override;
};

// A row to insert lacks a column that has neither a value nor a default.
class SqlVerificationError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;

protected:
    QString typeName() const override { return QStringLiteral("SqlVerificationError"); }
};

// A stored value does not have the form its column promises.
class StoredValueError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;

protected:
    QString typeName() const override { return QStringLiteral("StoredValueError"); }
};

// The database file or its folder could not be created or moved.
class DatabaseFileError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;

protected:
    QString typeName() const override { return QStringLiteral("DatabaseFileError"); }
};

} // namespace qb
