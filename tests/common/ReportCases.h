// What the report tests share: the date and time texts a saved report is
// stamped with, where the checked-in report files lie (tests/common/Golden.h
// rewrites them), a reader of their comma-separated records, and the reference
// case as the five input steps leave it, ready for Compute.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <vector>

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

// A checked-in report as it reads when stamped with other date and time
// texts (those of the moment in the system's locale, for a window test).
inline QByteArray GoldenWithStamp(const QString& path, const QString& date, const QString& time)
{
    const QByteArray stamp = QByteArray("\r\nDate:,  ") + kDate + "        ,Time:,  " + kTime + "\r\n";
    const QByteArray now = "\r\nDate:,  " + date.toUtf8() + "        ,Time:,  " + time.toUtf8() + "\r\n";
    return ReadFileBytes(path).replace(stamp, now);
}

// A small reader of comma-separated records: fields end at commas,
// records at CR LF; a field in double quotes may hold commas, line breaks
// and doubled quotes. Anything else (a lone CR or LF, text after a closing
// quote, a last record without CR LF) is an error.
struct Csv {
    std::vector<std::vector<QByteArray>> records;
    QString error;
};

inline Csv ReadCsv(const QByteArray& bytes)
{
    Csv csv;
    std::vector<QByteArray> record;
    QByteArray field;
    int i = 0;
    const int n = int(bytes.size());
    bool atFieldStart = true;
    while (i < n) {
        const char c = bytes[i];
        if (atFieldStart && c == '"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    csv.error = QStringLiteral("unclosed quote at byte %1").arg(i);
                    return csv;
                }
                if (bytes[i] == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += bytes[i++];
            }
            if (i < n && bytes[i] != ',' && bytes[i] != '\r') {
                csv.error = QStringLiteral("text after a closing quote at byte %1").arg(i);
                return csv;
            }
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (c == ',') {
            record.push_back(field);
            field.clear();
            atFieldStart = true;
            ++i;
        } else if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            record.push_back(field);
            field.clear();
            csv.records.push_back(record);
            record.clear();
            atFieldStart = true;
            i += 2;
        } else if (c == '\r' || c == '\n') {
            csv.error = QStringLiteral("a line break other than CR LF at byte %1").arg(i);
            return csv;
        } else {
            field += c;
            ++i;
        }
    }
    if (!record.empty() || !field.isEmpty())
        csv.error = QStringLiteral("the last line has no CR LF");
    return csv;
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
