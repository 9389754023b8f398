// Builds the delivered chemical and environment database from the readable
// seed files (assets/seed/Chem.csv and Env.csv) at build time:
//
//   trophnet_seeddb <Data/dbChemEnv.sqlite> <Chem.csv> <Env.csv>
//
// Does nothing when the database already exists: once delivered, the file
// belongs to the user. The values are read with the program's own number
// parse and bound as doubles, so a stored value is exactly what the dialogs
// read from the same text (a stored 284.8 compares equal to a typed 284.8).
// The file is built under a temporary name and renamed when complete, so a
// failed build never leaves a half-filled database that would then count
// as present.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/FieldTests.h"

namespace {

struct Table {
    const char* name;
    std::vector<std::string> columns;  // name column first
};

const Table kChem{"Chem", {"ChemName", "MolMass", "HenLaw", "LogKow"}};
const Table kEnv{"Env", {"EnvName", "SusMatCon", "VolFracSol", "OrgCarbSus", "OrgCarbSed", "DenPar", "DenSed"}};

using Row = std::vector<std::string>;

// One CSV line: fields separated by commas, a field in double quotes may
// hold commas, "" inside quotes is one quote.
bool SplitCsvLine(const std::string& line, Row& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return !quoted;
}

bool ReadCsv(const std::string& path, const Table& table, std::vector<Row>& rows, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int lineNo = 0;
    bool header = true;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        Row fields;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (!SplitCsvLine(line, fields)) {
            error = where + "unterminated quote";
            return false;
        }
        if (header) {
            if (fields != table.columns) {
                error = where + "the first line must name the columns of table " + table.name;
                return false;
            }
            header = false;
            continue;
        }
        if (fields.size() != table.columns.size()) {
            error = where + "expected " + std::to_string(table.columns.size()) + " fields";
            return false;
        }
        if (fields[0].empty()) {
            error = where + "empty name";
            return false;
        }
        for (size_t i = 1; i < fields.size(); ++i)
            if (!trophnet::IsNumeric(fields[i])) {
                error = where + table.columns[i] + " is not a number: " + fields[i];
                return false;
            }
        rows.push_back(fields);
    }
    if (header) {
        error = path + ": no column line";
        return false;
    }
    return true;
}

bool Exec(sqlite3* db, const std::string& sql, std::string& error)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : "unknown error";
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool Fill(sqlite3* db, const Table& table, const std::vector<Row>& rows, std::string& error)
{
    std::string create = std::string("CREATE TABLE ") + table.name + " (";
    std::string insert = std::string("INSERT INTO ") + table.name + " (";
    std::string params;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        create += table.columns[i] + (i == 0 ? " TEXT, " : " REAL, ");
        insert += (i ? ", " : "") + table.columns[i];
        params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    // The key is the rowid itself; declaring it keeps the stored order
    // (insertion order) through a vacuum.
    create += "Id INTEGER PRIMARY KEY)";
    insert += ") VALUES (" + params + ")";
    if (!Exec(db, create, error))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = true;
    for (const Row& r : rows) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, r[0].c_str(), static_cast<int>(r[0].size()), SQLITE_TRANSIENT);
        for (size_t i = 1; i < r.size(); ++i)
            sqlite3_bind_double(st, static_cast<int>(i) + 1, trophnet::LeadingNumber(r[i]));
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            ok = false;
            break;
        }
    }
    sqlite3_finalize(st);
    return ok;
}

bool Build(const std::string& tmp, const std::vector<Row>& chem, const std::vector<Row>& env, std::string& error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot create the file";
        sqlite3_close(db);
        return false;
    }
    const bool ok = Exec(db, "BEGIN", error) && Fill(db, kChem, chem, error) && Fill(db, kEnv, env, error) &&
                    Exec(db, "COMMIT", error);
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = "cannot close the file";
        return false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: trophnet_seeddb <database> <Chem.csv> <Env.csv>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path target = argv[1];
    std::error_code ec;
    if (fs::exists(target, ec))
        return 0;

    std::vector<Row> chem, env;
    std::string error;
    if (!ReadCsv(argv[2], kChem, chem, error) || !ReadCsv(argv[3], kEnv, env, error)) {
        std::cerr << "trophnet_seeddb: " << error << "\n";
        return 1;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path tmp = target.string() + ".building";
    fs::remove(tmp, ec);
    if (!Build(tmp.string(), chem, env, error)) {
        fs::remove(tmp, ec);
        std::cerr << "trophnet_seeddb: " << target.string() << ": " << error << "\n";
        return 1;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        std::cerr << "trophnet_seeddb: cannot create " << target.string() << "\n";
        return 1;
    }
    return 0;
}
