/*
 * Uses Qt's generic per-user location, which adds no application name itself.
 */
#include "DataFolder.h"

#include <QStandardPaths>

namespace tarvik
{

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tarvik");
}

} // namespace tarvik
