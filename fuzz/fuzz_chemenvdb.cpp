// Any file may sit where the database is expected: damaged, truncated,
// hand-made with odd tables or types. Every operation must come back with
// a status, never crash or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "chemenv/ChemEnvDb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_chemenvdb_" + std::to_string(getpid()) + ".sqlite";
    static bool init = [] {
        trophnet::InitGlobals();
        return true;
    }();
    (void)init;

    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    trophnet::EditState edit;
    trophnet::ChemEnvDb db(path, edit, trophnet::TheState().Msg);
    db.setBusyTimeout(0);
    for (trophnet::DbTable t : {trophnet::DbTable::Chem, trophnet::DbTable::Env}) {
        std::vector<std::string> names;
        if (!db.listNames(t, names).ok())
            continue;
        trophnet::StoredRecord r;
        const std::string name = names.empty() ? std::string("x") : names.front();
        if (db.find(t, name, r).ok() && edit.RecordFound) {
            (void)trophnet::SameValues(r, r.texts, edit);
            (void)db.change(t, r.rowid, name, r.texts);
            (void)db.remove(t, r.rowid);
        }
        (void)db.add(t, "O'Brien; DROP TABLE Chem", std::vector<std::string>(6, "1"));
    }
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return 0;
}
