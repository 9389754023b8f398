#include "ChemEnvDb.h"

namespace trophnet {

const char* TableName(DbTable table) { return table == DbTable::Chem ? "Chem" : "Env"; }

const std::vector<std::string>& TableColumns(DbTable table)
{
    static const std::vector<std::string> chem{"ChemName", "MolMass", "HenLaw", "LogKow"};
    static const std::vector<std::string> env{"EnvName",    "SusMatCon", "VolFracSol", "OrgCarbSus",
                                              "OrgCarbSed", "DenPar",    "DenSed"};
    return table == DbTable::Chem ? chem : env;
}

int ValueCount(DbTable table) { return static_cast<int>(TableColumns(table).size()) - 1; }

ChemEnvDb::ChemEnvDb(std::string path) : ChemEnvDb(std::move(path), TheState().Edit) {}
ChemEnvDb::ChemEnvDb(std::string path, EditState& edit) : path_(std::move(path)), edit_(&edit) {}

DbStatus ChemEnvDb::listNames(DbTable, std::vector<std::string>& names) { names.clear(); edit_->FirstRecordName.clear(); return {}; }
DbStatus ChemEnvDb::find(DbTable, const std::string&, StoredRecord& r) { r = {}; edit_->RecordFound = kFalse; return {}; }
DbStatus ChemEnvDb::add(DbTable, const std::string&, const std::vector<std::string>&) { return {}; }
DbStatus ChemEnvDb::change(DbTable, int64_t, const std::string&, const std::vector<std::string>&) { return {}; }
DbStatus ChemEnvDb::remove(DbTable, int64_t) { return {}; }
bool ChemEnvDb::shouldWarn(const DbStatus& s) { return !s.ok(); }
bool SameValues(const StoredRecord&, const std::vector<std::string>&, EditState& e) { e.RecordSame = kFalse; return false; }
bool SameValues(const StoredRecord& r, const std::vector<std::string>& t) { return SameValues(r, t, TheState().Edit); }
std::string RefillBoxName(int32_t, const std::string& l, const std::string&, const std::string&) { return l; }
std::string FoldName(const std::string& n) { return n; }

}  // namespace trophnet
