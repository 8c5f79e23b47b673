/*
 * Maps each setting command to the page that shows it, separately for each hardware type. One
 * catalogue carries a bit mask of types per row; buildTable filters it into one table per type,
 * and modelTable hands those tables out by reference. selectHardware copies the matching table and
 * its keys into the list, and nextCommand then walks the keys one at a time until atEnd. The
 * cursor goes back only through reset, so a new walk has to start with that call.
 */
#include "controller/CTargetCommandList.h"

#include <QtDebug>

#include <initializer_list>

namespace {

// Which models know a command: one bit per hardware type.
enum EModel : unsigned {
    // The shift equals the hardware type number, so masks combine freely: Type3 | Type4 is 8 + 16
    // = 24.
    Type3 = 1u << 3,
    Type4 = 1u << 4,
    Type5 = 1u << 5,
};

struct SCatalogueEntry
{
    const char *command;
    const char *page;   // objectName of the QML page that shows the command
    unsigned models;
};

// A command shows on the same page whatever the model; type 5 has no
// "pagePeriph", but its values are still read and kept for profiles.
const std::initializer_list<SCatalogueEntry> kCatalogue = {
    {"SMSD", "pageConnection", Type3 | Type4 | Type5},
    {"SASD", "pageConnection", Type3 | Type4 | Type5},
    {"SSPR", "pageConnection", Type3 | Type4 | Type5},
    {"SGDT", "pageSettingsSim", Type3 | Type4 | Type5},
    {"SGDT2", "pageSettingsSim", Type3},
    {"SMTD", "pageTrack", Type3 | Type4 | Type5},
    {"OVSP", "pageTrack", Type3 | Type4 | Type5},
    {"S232", "pagePeriph", Type3},
    {"S485", "pagePeriph", Type3 | Type4 | Type5},
    {"LSID", "pagePeriph", Type3 | Type4 | Type5},
    {"SFUL", "pagePeriph", Type3 | Type4 | Type5},
    {"SPWR", "pagePeriph", Type3 | Type4 | Type5},
    {"SUPWR", "pagePeriph", Type3 | Type4 | Type5},
    {"SREL", "pagePeriph", Type3 | Type4 | Type5},
    {"SREL2", "pagePeriph", Type3 | Type4},
    {"DINP", "pagePeriph", Type3 | Type4 | Type5},
    {"BTCF", "pagePeriph", Type3 | Type4 | Type5},
    {"ENGC", "pagePeriph", Type3},
    {"SDCF", "pagePeriph", Type3},
    {"TSID", "pageOwScan", Type3 | Type4},
    {"IBTN", "pageOwScan", Type3 | Type4},
    {"C1WR", "pageOwScan", Type4},
    {"CALM", "pageAlarm", Type3 | Type4 | Type5},
    {"CAUD", "pageAlarm", Type3},
    {"MSG1", "pageMessages", Type3 | Type4 | Type5},
    {"MSG2", "pageMessages", Type3 | Type4 | Type5},
    {"SRMN", "pageRoaming", Type3 | Type4 | Type5},
    {"SSLP", "pageTraffic", Type3 | Type4 | Type5},
    {"BPWR", "pageTraffic", Type3 | Type4 | Type5},
};

TCommandPageMap buildTable(unsigned model)
{
    TCommandPageMap table;
    for (const SCatalogueEntry &entry : kCatalogue) {
        // SGDT2 carries only bit 8, so for Type5 the test is 8 & 32 = 0 and the row is left out.
        if (entry.models & model)
            table.insert(QString::fromLatin1(entry.command), QString::fromLatin1(entry.page));
    }
    return table;
}

} // namespace

const TCommandPageMap &CTargetCommandList::modelTable(quint16 hwType)
{
    // Built on the first call and kept for the program's life, so the returned references stay
    // valid.
    static const TCommandPageMap type3 = buildTable(Type3);
    static const TCommandPageMap type4 = buildTable(Type4);
    static const TCommandPageMap type5 = buildTable(Type5);
    static const TCommandPageMap none;
    switch (hwType) {
    case 3: return type3;
    case 4: return type4;
    case 5: return type5;
    default: return none;
    }
}

void CTargetCommandList::selectHardware(const SHwVersion &hw)
{
    if (hw.hwType < 3 || hw.hwType > 5) {
        qCritical("Unknown target: %d.%d", int(hw.hwType), int(hw.hwSubType));
        return;
    }
    // Table and keys change together; the cursor m_pos stays where it was.
    m_table = modelTable(hw.hwType);
    m_keys = m_table.keys();
}

QString CTargetCommandList::nextCommand()
{
    if (atEnd())
        return QString();
    return m_keys.at(m_pos++);
}
