// The help documents, each named once: the path under the program's folder
// that its Help buttons open. ShowHelpTopic and the calculations window find
// the file whatever the letter case of the names on the disk, and with "\"
// or "/" between them.
#pragma once

namespace trophnet::helpfile {

inline constexpr char kGeneral[] = "\\HelpFile\\General.rtf";
inline constexpr char kSimId[] = "\\HelpFile\\SimID.rtf";
inline constexpr char kNewFeatures[] = "\\HelpFile\\NewFeats.rtf";
inline constexpr char kCalculations[] = "\\HelpFile\\Calculations.rtf";
inline constexpr char kChemProp[] = "\\HelpFile\\ChemProp.rtf";
inline constexpr char kEnvProp[] = "\\HelpFile\\envprop.rtf";
inline constexpr char kEnvConc[] = "\\HelpFile\\EnvConc.rtf";
inline constexpr char kNewChem[] = "\\HelpFile\\NewChem.rtf";
inline constexpr char kNewEnv[] = "\\HelpFile\\NewEnv.rtf";
// The confirmation of a change to a chemical, an environment or a food web.
inline constexpr char kDbOps[] = "\\HelpFile\\DBOps.rtf";
// The database message of a Save, for all three libraries.
inline constexpr char kDbMessageSave[] = "\\HelpFile\\DBMessS.rtf";
inline constexpr char kOrgProp[] = "\\HelpFile\\OrgProp.rtf";
inline constexpr char kNewOrg[] = "\\HelpFile\\Neworg.rtf";
inline constexpr char kChemPara[] = "\\HelpFile\\ChemPara.rtf";
inline constexpr char kOrgPara[] = "\\HelpFile\\OrgPara.rtf";
inline constexpr char kResults[] = "\\HelpFile\\Results.rtf";
inline constexpr char kDiagram[] = "\\HelpFile\\Diag.rtf";
inline constexpr char kCharts[] = "\\HelpFile\\charts.rtf";
inline constexpr char kPrint[] = "\\HelpFile\\Print.rtf";

// Every document above, for the tests that walk them.
inline constexpr const char* kAll[] = {
    kGeneral, kSimId,  kNewFeatures, kCalculations, kChemProp, kEnvProp, kEnvConc,
    kNewChem, kNewEnv, kDbOps,       kDbMessageSave, kOrgProp, kNewOrg,  kChemPara,
    kOrgPara, kResults, kDiagram,    kCharts,        kPrint,
};

}  // namespace trophnet::helpfile
