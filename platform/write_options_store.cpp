/*
 * Reads and writes the two write safeguards as the strings "1" and "0" in QSettings. Each call
 * opens its own settings object for the same organisation, application and group, so reading sees
 * what an earlier write stored.
 */
#include "platform/write_options_store.h"

#include <QSettings>

namespace corvane::platform {

namespace {

constexpr const char* kBackupKey = "BackupBeforeWrite";
constexpr const char* kVerifyKey = "CheckAfterWrite";

bool readSwitch(const QSettings& settings, const char* key)
{
    // A missing key gives an empty string rather than "0", so it reads as on. The value is trimmed
    // first, so " 0 " reads as off.
    return settings.value(QLatin1String(key)).toString().trimmed() != QLatin1String("0");
}

} // namespace

WriteSafeguards readWriteSafeguards()
{
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Settings"));
    return {readSwitch(settings, kBackupKey), readSwitch(settings, kVerifyKey)};
}

void writeWriteSafeguards(const WriteSafeguards& safeguards)
{
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QLatin1String(kBackupKey),
                      safeguards.backup ? QStringLiteral("1") : QStringLiteral("0"));
    settings.setValue(QLatin1String(kVerifyKey),
                      safeguards.verify ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace corvane::platform
