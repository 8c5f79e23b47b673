#pragma once

#include <QString>

// Values the settings take when the file lacks them. The password is also the
// window's default password.
namespace SettingsDefaults {

inline const QString logFileName = QStringLiteral("QuorvilenConfig.log");
inline const QString language = QStringLiteral("Russian");
constexpr int workMode = 0;
constexpr int deviceId = 0;
inline const QString password = QStringLiteral("5809");
// The maker's configuration server is not built in: the user sets it.
inline const QString host;
constexpr int port = 5455;

} // namespace SettingsDefaults
