#pragma once

#include "json/app_exception.h"

namespace qb {

// A file in the shared temporary folder that could not be written safely: the private folder is not
// ours alone, or the write itself failed.
class PrivateTempFolderError : public AppException {
public:
    PrivateTempFolderError(QString path, QString problem);

    QString path;
    QString problem;

    // "PrivateTempFolderError: /tmp/quillbay-1000 is a symbolic link"
    QString toString() const override;
};

} // namespace qb
