// What the report tests share: the date and time texts a saved report is
// stamped with, where the checked-in report files lie and how they are
// rewritten, and the reference case as the five input steps leave it,
// ready for Compute.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include "core/SimulationState.h"
#include "tests/common/ReferenceCase.h"

namespace reportcases {

// The moment and its texts in the C locale, which the tests run in.
inline const char* const kDate = "16 Dec 2026";
inline const char* const kTime = "10:15:42";
inline QDateTime Moment() { return QDateTime(QDate(2026, 12, 16), QTime(10, 15, 42)); }

// The reference case saved after the end-to-end walk: the default web
// with PCB-153 in the default lake, no comments.
inline const char* const kDefaultWebGolden = TROPHNET_SOURCE_DIR "/tests/data/golden/report_default_web.csv";
inline const char* const kDefaultWebSimID = "End to end PCB-153";

inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// With TROPHNET_UPDATE_GOLDEN set, the bytes a test made become its
// checked-in file, so that the diff shows what a deliberate change moved;
// false when that write fails.
inline bool UpdateGolden(const QString& path, const QByteArray& bytes)
{
    if (!qEnvironmentVariableIsSet("TROPHNET_UPDATE_GOLDEN"))
        return true;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// A checked-in report as it reads when stamped with other date and time
// texts (those of the moment in the system's locale, for a window test).
inline QByteArray GoldenWithStamp(const QString& path, const QString& date, const QString& time)
{
    const QByteArray stamp = QByteArray("\r\nDate:,  ") + kDate + "        ,Time:,  " + kTime + "\r\n";
    const QByteArray now = "\r\nDate:,  " + date.toUtf8() + "        ,Time:,  " + time.toUtf8() + "\r\n";
    return ReadFileBytes(path).replace(stamp, now);
}

// The diet totals as the food web validation stores them for complete
// diets: 1 for a predator with prey, 0 for one without.
inline void SetDietSums(trophnet::SimulationState& s)
{
    for (int q = 0; q < trophnet::kMaxOrgs; ++q) {
        bool eats = false;
        for (int p = 0; p < s.Web.OrgCount; ++p)
            eats = eats || s.Web.DietMatrix[size_t(trophnet::Cell(p, q))] != 0;
        s.Web.DietSum[size_t(q)] = q < s.Web.OrgCount && eats ? 1.0f : 0.0f;
    }
}

// The reference case with the identification the end-to-end walk types;
// Compute is left to the caller.
inline void FillDefaultWebCase(trophnet::SimulationState& s)
{
    reference::FillReferenceCase(s);
    s.Sim.SimID = kDefaultWebSimID;
    SetDietSums(s);
}

}  // namespace reportcases
