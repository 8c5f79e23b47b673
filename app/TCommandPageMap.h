#pragma once

#include <QMap>
#include <QString>

// Setting command name -> objectName of the QML page that shows it. QMap keeps
// the names in ascending order, which is also the order settings are read and
// written in.
using TCommandPageMap = QMap<QString, QString>;
