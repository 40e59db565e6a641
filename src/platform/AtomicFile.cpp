#include "AtomicFile.h"

#include <QSaveFile>

namespace tarvik {

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk) shows in write()'s count:
    // a buffered QSaveFile can commit a truncated file as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data.data(), data.size()) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace tarvik
