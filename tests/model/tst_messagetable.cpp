/*
 * Checks the program's message table against the words a user should read: InitMessages fills a
 * MessageTable, and each entry is reached through a pointer to its member, so one test function
 * serves every row. Plain styles, prompts and titles from kWorded are compared byte for byte.
 * Templates from FilledCases are checked for the marks they hold and for where they break their
 * lines, then filled through Fill and FillPrompt and compared with the finished text and their
 * title. Data functions pass only an index, and the test functions rebuild the same list from a
 * freshly filled table, so the lists must keep their order between calls. Further checks show that
 * filling a table again restores its texts, and that FillPrompt replaces all marks in a single
 * pass.
 */
#include <QtTest>

#include "core/MessageTable.h"
#include "core/SimulationState.h"

#include <QRegularExpression>
#include <iterator>
#include <string>
#include <vector>

using namespace trophnet;

namespace {

using Text = std::string MessageTable::*;

// Every style, prompt and title of the program's own table, in the words a
// user reads, written out here: a table entry is never its own expectation.
struct Worded {
    // Row tag in ownWords_data, so a failing row names the member it checks.
    const char* name;
    // Pointer to the std::string member being checked; ownWords reads it from a filled table with
    // the .* operator.
    Text text;
    // Expected bytes, with each line break spelled exactly as in the table, so a changed \r\n,
    // \n\r or \n, or a lost blank at either end, fails.
    const char* words;
};

// Each entry becomes one data row, identified by its position, so adding an entry adds a check and
// needs no other change.
const Worded kWorded[] = {
    {"MsgStyleWarn", &MessageTable::MsgStyleWarn, "48"},
    {"MsgStyleAsk", &MessageTable::MsgStyleAsk, "33"},
    {"MsgIncomplete", &MessageTable::MsgIncomplete, "The highlighted field has not\r\nbeen completed."},
    {"MsgNonNumeric", &MessageTable::MsgNonNumeric,
     "The highlighted field contains a non-numeric\r\ncharacter.  Please enter a number."},
    {"MsgExponent", &MessageTable::MsgExponent,
     "The absolute value of the exponent\r\n  of the entered value is too large.\r\n Please enter a reasonable value."},
    {"MsgNegative", &MessageTable::MsgNegative,
     "The highlighted field must not be given a negative value.\r\nPlease enter a positive value."},
    {"MsgZero", &MessageTable::MsgZero, "The highlighted field may not have\na zero value."},
    {"MsgOrgCountRange", &MessageTable::MsgOrgCountRange,
     "The number of organisms must be between 2 and 9.  Please enter a value within this range"},
    {"MsgDietSum", &MessageTable::MsgDietSum,
     "The fractions for the organisms must add to one with each value being between 0 and 1"},
    {"MsgFraction", &MessageTable::MsgFraction, "The Fraction must be between 0 and 1"},
    {"MsgNameLong", &MessageTable::MsgNameLong,
     "The organism name is too long. Please use an\n\rabbreviation with no more than 16 characters."},
    {"MsgLogKowRange", &MessageTable::MsgLogKowRange,
     "The you have entered for the Log Kow is outside the acceptable range\r\nPlease enter a value between -3 and 12"},
    {"MsgSaveChemHint", &MessageTable::MsgSaveChemHint,
     "If you wish to add this chemical permanently\r\nto the Chemical database, you must click on\n\r"
     "the \"Save\" button under \"Database Operations\" "},
    {"MsgSaveEnvHint", &MessageTable::MsgSaveEnvHint,
     "If you wish to add this environment permanently\r\nto the Environmental database, you must click on\n\r"
     "the \"Save\" button under \"Database Operations\" "},
    {"MsgSaveWebHint", &MessageTable::MsgSaveWebHint,
     "If you wish to add this trophnet permanently\r\nto the Trophnet database, you must click on\n\r"
     "the \"Save\" button under \"Database Operations\" "},
    {"MsgChemExists", &MessageTable::MsgChemExists, "This chemical already exists in the chemical database"},
    {"MsgEnvExists", &MessageTable::MsgEnvExists, "This environment already exists in the environmental database"},
    {"MsgWebExists", &MessageTable::MsgWebExists, "This trophnet already exists in the trophnet database"},
    {"MsgChemNotInDb", &MessageTable::MsgChemNotInDb, "The current chemical does not exist in the chemical database."},
    {"MsgEnvNotInDb", &MessageTable::MsgEnvNotInDb,
     "The current environment does not exist in the environmental database."},
    {"MsgWebNotInDb", &MessageTable::MsgWebNotInDb, "The current trophnet does not exist in the trophnet database."},
    {"MsgCurChemDiffers", &MessageTable::MsgCurChemDiffers,
     "The current chemical exists in the chemical database, however, one or more of the values differ."},
    {"MsgCurEnvDiffers", &MessageTable::MsgCurEnvDiffers,
     "The current environment exists in the environmental database, however, one or more of the values differ."},
    {"MsgCurWebDiffers", &MessageTable::MsgCurWebDiffers,
     "The current trophnet exists in the trophnet database, however, one or more of the values differ."},
    {"MsgRestoreOriginal", &MessageTable::MsgRestoreOriginal, "The original values will now be displayed."},
    {"MsgPrintOption", &MessageTable::MsgPrintOption,
     "Please check the desired print option before continuing with printing procedure."},
    {"MsgNewSim", &MessageTable::MsgNewSim,
     "Are you sure you want to clear the current simulation\n\rand start a new one?"},
    {"MsgExit", &MessageTable::MsgExit, " Do you wish to exit the Trophnet Program? "},
    {"TitleIncomplete", &MessageTable::TitleIncomplete, "Incomplete Field"},
    {"TitleNonNumeric", &MessageTable::TitleNonNumeric, "Non-numeric"},
    {"TitleOutOfBounds", &MessageTable::TitleOutOfBounds, "Outside Reasonable Bounds"},
    {"TitleNegative", &MessageTable::TitleNegative, "Negative Value Detected"},
    {"TitleZero", &MessageTable::TitleZero, "Zero Not Permitted"},
    {"TitleInvalidEntry", &MessageTable::TitleInvalidEntry, "Invalid Entry"},
    {"TitleNameLong", &MessageTable::TitleNameLong, "Name is Too Long"},
    {"TitleLogKowBounds", &MessageTable::TitleLogKowBounds, "Outside Reasonable Bounds"},
    {"TitleTooManyOrgs", &MessageTable::TitleTooManyOrgs, "Too Many Organisms"},
    {"TitleSaveToDb", &MessageTable::TitleSaveToDb, "Save to Database"},
    {"TitleCannotSaveChem", &MessageTable::TitleCannotSaveChem, "Cannot Save Current Chemical"},
    {"TitleCannotSaveEnv", &MessageTable::TitleCannotSaveEnv, "Cannot Save Current Environment"},
    {"TitleCannotSaveWeb", &MessageTable::TitleCannotSaveWeb, "Cannot Save Current Food Web"},
    {"TitleChemNotInDb", &MessageTable::TitleChemNotInDb, "Chemical Not in Database"},
    {"TitleEnvNotInDb", &MessageTable::TitleEnvNotInDb, "Environment Not in Database"},
    {"TitleWebNotInDb", &MessageTable::TitleWebNotInDb, "Food Web Not in Database"},
    {"TitleChemNotSaved", &MessageTable::TitleChemNotSaved, "Chemical Not Saved"},
    {"TitleEnvNotSaved", &MessageTable::TitleEnvNotSaved, "Environment Not Saved"},
    {"TitleWebNotSaved", &MessageTable::TitleWebNotSaved, "Food Web Not Saved"},
    {"TitleRestoreOriginal", &MessageTable::TitleRestoreOriginal, "Restore Original Values"},
    {"TitleNewValues", &MessageTable::TitleNewValues, "New values for Existing Name"},
    {"TitlePrintOption", &MessageTable::TitlePrintOption, "Select Print Option"},
    {"TitleNewSim", &MessageTable::TitleNewSim, "New Simulation"},
    {"TitleExit", &MessageTable::TitleExit, "Program Exit"},
};

// Where the callers' paths and names come from in these cases.
#define DB "/home/user/Trophnet/Data/dbChemEnv.mdb"
// These names are spliced into the expected texts by string-literal concatenation, so an argument
// and the words that should show it are spelled only once.
#define LIST "/home/user/Trophnet/Data/directory.txt"
#define WEB "/home/user/Trophnet/Data/Pond.txt"
// Used only in the not-recovered reason, where it appears together with WEB in one text; a swap of
// the two marks therefore reads differently and fails.
#define TRACE "/home/user/Trophnet/Data/Pond.txt.undo4242-0@desk"
// A printer name rather than a path; the print messages set it on a line of its own, as they do
// with paths.
#define PRINTER "Office Printer"

// A message the program fills: the title it is shown with (nullptr for a
// reason that goes into another message), its template, the marks the
// template must hold (those its callers fill), what the callers fill it
// with, and the text the user then reads.
struct Filled {
    // Row tag, and the case's name in failure output.
    const char* tag;
    // When null, the case is a reason text, and filledAsTheUserReadsThem skips the title
    // comparison.
    Text title;
    // Left empty for reasons, since it is never compared then.
    const char* titleWords;
    // The template whose marks, line breaks and filled words are all checked.
    Text text;
    // Digits of the marks the template must hold, in ascending order as Marks returns them. It can
    // be shorter than the argument list: the page-failed print case has marks "1" but two
    // arguments, so its reason "the printer is offline" must not appear in the words.
    const char* marks;
    // One to four arguments; the first fills %1, the second %2 and so on, whether or not the
    // template holds that mark.
    std::vector<std::string> args;
    // The finished text, compared byte for byte with the result of Fill.
    const char* words;
};

// Takes the filled table because several arguments are themselves table entries, or prompts filled
// from them, so those reasons are checked inside the messages that carry them. Both
// filledAsTheUserReadsThem_data and the test function call it on a fresh table and rely on
// receiving the cases in the same order.
std::vector<Filled> FilledCases(const MessageTable& m)
{
    // A reason built from a table entry followed by a detail, as a caller appends one; the
    // expected text shows the two joined by a colon inside the larger sentence.
    const std::string notLocked = m.MsgWebLibraryNotLocked + ": the lock file cannot be opened (Read-only file system)";
    // Reason templates with marks "3" receive "%1" and "%2" as their first two arguments; since
    // filling is done in one pass, those arguments come out as written, so a stray %1 or %2 in
    // such a template would show in the text. Cases with marks "23" may pass an unused first
    // argument, even an empty one.
    return {
        {"database unavailable", &MessageTable::TitleDbUnavailable, "Database Not Available",
         &MessageTable::MsgDbUnavailable, "12", {DB, m.MsgDbMissing},
         "The chemical and environment database\r\n" DB "\r\ncannot be used: the file does not exist.\r\n"
         "No stored items can be listed; values typed in can still be used."},
        {"database locked", &MessageTable::TitleDbUnavailable, "Database Not Available",
         &MessageTable::MsgDbUnavailable, "12", {DB, m.MsgDbLocked},
         "The chemical and environment database\r\n" DB "\r\ncannot be used: another program is using the file.\r\n"
         "No stored items can be listed; values typed in can still be used."},
        {"database not changed", &MessageTable::TitleDbWriteFailed, "Database Not Changed",
         &MessageTable::MsgDbWriteFailed, "12", {DB, m.MsgDbNameStored},
         "The chemical and environment database\r\n" DB "\r\ncould not be changed: a record of that name is stored "
         "already.\r\nThe database was left as it was."},
        {"database part missing", nullptr, "", &MessageTable::MsgDbWrongShape, "3",
         {"%1", "%2", "the column HenLaw of the table Chem"}, "the column HenLaw of the table Chem is missing"},
        {"database engine", nullptr, "", &MessageTable::MsgDbEngine, "3", {"%1", "%2", "disk I/O error"},
         "the database engine reported \"disk I/O error\""},
        {"database folder read-only", nullptr, "", &MessageTable::MsgDbFolderReadOnly, "3",
         {"%1", "%2", "/home/user/Trophnet/Data"},
         "the folder /home/user/Trophnet/Data that holds the file is read-only"},
        {"database read-only", &MessageTable::TitleDbReadOnly, "Database Read-Only", &MessageTable::MsgDbOpenedReadOnly,
         "12", {DB, m.MsgDbReadOnly},
         "The chemical and environment database\r\n" DB "\r\ncannot be changed: the file is read-only.\r\n"
         "The stored items can be used, but changes to them cannot be stored."},
        {"record changed meanwhile", &MessageTable::TitleDbChangedMeanwhile, "Stored Item Changed Meanwhile",
         &MessageTable::MsgDbChangedMeanwhile, "123", {DB, "chemical", "Pyrene"},
         "The chemical \"Pyrene\" in the chemical and environment database\r\n" DB "\r\n"
         "was changed by another copy of the program or another program since it was shown here.\r\n"
         "Nothing was written; the values now stored are compared with yours again."},
        {"record removed meanwhile", &MessageTable::TitleDbRemovedMeanwhile, "Stored Item Removed Meanwhile",
         &MessageTable::MsgDbRemovedMeanwhile, "123", {DB, "environment", "Lake Merrowin"},
         "The environment \"Lake Merrowin\" is no longer stored in the chemical and environment database\r\n" DB
         "\r\nAnother copy of the program or another program removed it since it was shown here.\r\n"
         "Nothing was written; the values shown are not stored."},
        {"stored value a text", &MessageTable::TitleDbBadValue, "Stored Value Not a Number", &MessageTable::MsgDbBadValue,
         "1234", {"Pyrene", DB, "MolMass", "\"abc\""},
         "The stored record \"Pyrene\" of the chemical and environment database\r\n" DB "\r\n"
         "holds \"abc\" in its field MolMass, which is not a number.\r\n"
         "The value is not used; please enter it and store the record again."},
        {"stored value null", &MessageTable::TitleDbBadValue, "Stored Value Not a Number", &MessageTable::MsgDbBadValue,
         "1234", {"Pyrene", DB, "HenLaw", m.MsgDbNullValue},
         "The stored record \"Pyrene\" of the chemical and environment database\r\n" DB "\r\n"
         "holds no value in its field HenLaw, which is not a number.\r\n"
         "The value is not used; please enter it and store the record again."},
        {"database not checked", &MessageTable::TitleDbNotChecked, "Database Not Read", &MessageTable::MsgDbNotChecked,
         "123", {DB, m.MsgDbLocked, "environment"},
         "The chemical and environment database\r\n" DB "\r\ncannot be read: another program is using the file.\r\n"
         "Whether the current environment is stored in it could not be checked.\r\n"
         "Select OK to go on with the environment as entered, or Cancel to return."},
        {"new name is the default environment", &MessageTable::TitleCannotSaveEnv, "Cannot Save Current Environment",
         &MessageTable::MsgNameIsDefault, "123", {"environment", "Lake Merrowin", "LAKE MERROWIN"},
         "The name \"LAKE MERROWIN\" is that of the default environment \"Lake Merrowin\", which cannot be saved "
         "over.\r\nPlease enter another name."},
        {"new name is the default food web", &MessageTable::TitleCannotSaveWeb, "Cannot Save Current Food Web",
         &MessageTable::MsgNameIsDefault, "123", {"food web", "Lake Merrowin", "Lake Merrowin"},
         "The name \"Lake Merrowin\" is that of the default food web \"Lake Merrowin\", which cannot be saved "
         "over.\r\nPlease enter another name."},
        {"database not changed, the default", &MessageTable::TitleDbWriteFailed, "Database Not Changed",
         &MessageTable::MsgDbWriteFailed, "12",
         {DB, FillPrompt(m.MsgDefaultProtected, {"environment", "Lake Merrowin"})},
         "The chemical and environment database\r\n" DB "\r\ncould not be changed: \"Lake Merrowin\" is the default "
         "environment, which cannot be saved over or deleted.\r\nThe database was left as it was."},
        {"default protected reason", nullptr, "", &MessageTable::MsgDefaultProtected, "12",
         {"food web", "Lake Merrowin"}, "\"Lake Merrowin\" is the default food web, which cannot be saved over or deleted"},
        {"pick no longer stored", &MessageTable::TitlePickNotStored, "Name No Longer Stored",
         &MessageTable::MsgPickNotStored, "12", {"food web", "Pond"},
         "The food web \"Pond\" is no longer stored: it was removed after the list of names was read.\r\n"
         "The list now holds the names stored now; the food web shown before is still shown."},
        {"web not read", &MessageTable::TitleWebNotRead, "Food Web Not Read", &MessageTable::MsgWebNotRead, "12",
         {WEB, "the file does not exist"},
         "The food web file\r\n" WEB "\r\ncannot be read: the file does not exist.\r\n"
         "The values shown were left as they were."},
        {"web list not read", &MessageTable::TitleWebNotRead, "Food Web Not Read", &MessageTable::MsgWebListNotRead,
         "12", {LIST, "it is not a regular file (a FIFO)"},
         "The list of stored food webs\r\n" LIST "\r\ncannot be read: it is not a regular file (a FIFO)."},
        {"web file not written", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebWriteFailed, "12", {WEB, "No space left on device"},
         "The food web library file\r\n" WEB "\r\ncould not be written: No space left on device.\r\n"
         "The library was left as it was."},
        {"web name refused", &MessageTable::TitleWebNameRefused, "Name Not Permitted", &MessageTable::MsgWebNameRefused,
         "12", {"\"Lake/Pond\"", "it holds a slash or a backslash"},
         "The food web name\r\n\"Lake/Pond\"\r\ncannot be used: it holds a slash or a backslash.\r\n"
         "The name becomes the name of a file in the Data folder."},
        {"organism name refused", &MessageTable::TitleWebNameRefused, "Name Not Permitted",
         &MessageTable::MsgOrgNameRefused, "1234", {"3", "it holds a comma", "Pond", "Algae, green"},
         "The food web \"Pond\" cannot be stored: the name of organism 3, \"Algae, green\", cannot stand in the "
         "food web file (it holds a comma)."},
        {"library full", &MessageTable::TitleWebListFull, "Food Web Library Full", &MessageTable::MsgWebListFull, "12",
         {"Pond", "25"},
         "The food web \"Pond\" was not added: the food web library already holds 25 food webs.\r\n"
         "Please delete one before adding another."},
        {"library full reason", nullptr, "", &MessageTable::MsgWebListFullReason, "1", {"25"},
         "the food web library already holds 25 food webs"},
        {"web not put back", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotPutBack, "123", {LIST, "No space left on device", WEB},
         "The food web library file\r\n" LIST "\r\ncould not be written: No space left on device.\r\n"
         "The file\r\n" WEB "\r\ncould not be put back as it was before."},
        {"not written, library busy", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", m.MsgWebLibraryBusy},
         "Nothing was written for the food web \"Pond\": another copy of the program is changing the library; "
         "please try again.\r\nThe library was left as it was."},
        {"not written, library not locked", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", notLocked},
         "Nothing was written for the food web \"Pond\": the library cannot be locked against other copies of the "
         "program: the lock file cannot be opened (Read-only file system).\r\nThe library was left as it was."},
        {"not written, stored meanwhile", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", m.MsgWebStoredMeanwhile},
         "Nothing was written for the food web \"Pond\": another copy of the program or another program stored a "
         "food web of that name after the name was checked.\r\nThe library was left as it was."},
        {"not written, removed meanwhile", &MessageTable::TitleWebRemovedMeanwhile, "Food Web Removed Meanwhile",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", m.MsgWebRemovedMeanwhile},
         "Nothing was written for the food web \"Pond\": another copy of the program or another program removed it "
         "from the library after it was shown.\r\nThe library was left as it was."},
        {"not written, changed meanwhile", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", m.MsgWebChangedMeanwhile},
         "Nothing was written for the food web \"Pond\": another copy of the program or another program changed it "
         "in the library after it was shown.\r\nThe library was left as it was."},
        {"unreadable meanwhile reason", nullptr, "", &MessageTable::MsgWebUnreadableMeanwhile, "12",
         {WEB, "the file does not exist"},
         "its file\r\n" WEB "\r\ncannot be read now (the file does not exist), so whether another copy of the "
         "program or another program changed it cannot be told"},
        {"web not saved, stored file unreadable", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebNotSavedUnread, "123", {WEB, "it is cut short", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is cut short.\r\n"
         "The food web \"Pond\" was not saved: the food web stored under its name cannot be compared with the one "
         "shown.\r\n"
         "Delete removes its entry from the list of stored food webs and its file, which cannot be read, so that "
         "another can be saved under its name; or save it under another name."},
        {"web not saved, stored web's folder kept", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebNotSavedFolderKept, "123", {WEB, "it is a folder, not a file", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is a folder, not a file.\r\n"
         "The food web \"Pond\" was not saved: the food web stored under its name cannot be compared with the one "
         "shown.\r\n"
         "Delete removes only its entry from the list of stored food webs and leaves the folder and what it holds "
         "as they are; or save it under another name."},
        {"web not saved, stored name cannot be a file name", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebNotSavedEntryOnly, "23", {"", "it holds a slash or a backslash", "../Broken"},
         "The stored food web \"../Broken\" cannot be read: its name cannot be the name of a file (it holds a "
         "slash or a backslash).\r\n"
         "The food web \"../Broken\" was not saved: no food web can be saved under its name.\r\n"
         "Delete removes only its entry from the list of stored food webs and touches no file; or save it under "
         "another name."},
        {"web not saved, stored web's empty folder removed by Delete", &MessageTable::TitleWebNotRead,
         "Food Web Not Read", &MessageTable::MsgWebNotSavedEmptyFolder, "123",
         {WEB, "it is a folder, not a file", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is a folder, not a file.\r\n"
         "The food web \"Pond\" was not saved: the food web stored under its name cannot be compared with the one "
         "shown.\r\n"
         "Delete removes its entry from the list of stored food webs and the empty folder of its file's name, so "
         "that another can be saved under its name; or save it under another name."},
        {"delete of a stored web whose empty folder goes", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebDeleteEmptyFolder, "123", {WEB, "it is a folder, not a file", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is a folder, not a file.\r\n"
         "Nothing of the stored food web \"Pond\" can be shown: the values shown are not read from its file.\r\n"
         "Select OK to delete it all the same, which removes its entry from the list of stored food webs and the "
         "empty folder of its file's name, or Cancel to return."},
        {"delete of a stored web whose folder is kept", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebDeleteFolderKept, "123", {WEB, "it is a folder, not a file", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is a folder, not a file.\r\n"
         "Nothing of the stored food web \"Pond\" can be shown: the values shown are not read from its file.\r\n"
         "Select OK to delete it all the same, which removes only its entry from the list of stored food webs and "
         "leaves the folder and what it holds as they are, or Cancel to return."},
        {"rename onto a stored web unreadable", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebRenameUnread, "123", {WEB, "it is cut short", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is cut short.\r\n"
         "A food web \"Pond\" is stored, but nothing of it can be compared with the food web shown.\r\n"
         "Select OK to save the food web shown under the name \"Pond\" in its place, or Cancel to return."},
        {"delete of a stored web unreadable", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebDeleteUnread, "123", {WEB, "it is cut short", "Pond"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is cut short.\r\n"
         "Nothing of the stored food web \"Pond\" can be shown: the values shown are not read from its file.\r\n"
         "Select OK to delete it all the same, which removes its entry from the list of stored food webs and its "
         "file, or Cancel to return."},
        {"delete of a stored web whose name cannot be a file name", &MessageTable::TitleWebNotRead,
         "Food Web Not Read", &MessageTable::MsgWebDeleteEntryOnly, "23",
         {"\"About-dbChemEnv\"", "the name is that of the program's note on the database", "About-dbChemEnv"},
         "The stored food web \"About-dbChemEnv\" cannot be read: its name cannot be the name of a file (the name "
         "is that of the program's note on the database).\r\n"
         "Nothing of it can be shown: the values shown are not read from the library.\r\n"
         "Select OK to delete it all the same, which removes only its entry from the list of stored food webs and "
         "touches no file, or Cancel to return."},
        {"new food web over a stored web whose name cannot be a file name", &MessageTable::TitleWebNotRead,
         "Food Web Not Read", &MessageTable::MsgWebNewNameUnread, "23",
         {"\"../Broken\"", "it holds a slash or a backslash", "../Broken"},
         "The stored food web \"../Broken\" cannot be read: its name cannot be the name of a file (it holds a "
         "slash or a backslash).\r\n"
         "Whether the current food web is stored with the values shown could not be checked.\r\n"
         "Select OK to go on and enter a new food web in place of the one shown, or Cancel to return."},
        {"OK over a stored web whose name cannot be a file name", &MessageTable::TitleWebNotRead,
         "Food Web Not Read", &MessageTable::MsgWebNameNotChecked, "23",
         {"\"About-dbChemEnv\"", "the name is that of the program's note on the database", "About-dbChemEnv"},
         "The stored food web \"About-dbChemEnv\" cannot be read: its name cannot be the name of a file (the name "
         "is that of the program's note on the database).\r\n"
         "Whether the current food web is stored with the values shown could not be checked.\r\n"
         "Select OK to go on with the food web as entered, or Cancel to return."},
        {"new food web over a stored web unreadable", &MessageTable::TitleWebNotRead, "Food Web Not Read",
         &MessageTable::MsgWebNewUnread, "12", {WEB, "it is cut short"},
         "The food web file\r\n" WEB "\r\ncannot be read: it is cut short.\r\n"
         "Whether the current food web is stored with the values shown could not be checked.\r\n"
         "Select OK to go on and enter a new food web in place of the one shown, or Cancel to return."},
        {"not written, readable meanwhile", &MessageTable::TitleWebWriteFailed, "Food Web Library Not Changed",
         &MessageTable::MsgWebNotWritten, "12", {"Pond", FillPrompt(m.MsgWebReadableMeanwhile, {WEB})},
         "Nothing was written for the food web \"Pond\": its file\r\n" WEB "\r\ncan be read now, and its stored "
         "values are shown before Delete goes on.\r\nThe library was left as it was."},
        {"not recovered reason", nullptr, "", &MessageTable::MsgWebNotRecovered, "12",
         {TRACE, "cannot be renamed to " WEB " (Is a directory)"},
         "an earlier write of the library that was cut short cannot be finished or undone: the file\r\n" TRACE
         "\r\ncannot be renamed to " WEB " (Is a directory)"},
        {"web not listed", &MessageTable::TitleWebRemovedMeanwhile, "Food Web Removed Meanwhile",
         &MessageTable::MsgWebNotListed, "1", {"Pond"},
         "The food web \"Pond\" is not stored in the food web library: another copy of the program or another "
         "program may have removed it."},
        {"web library not checked", &MessageTable::TitleWebNotChecked, "Food Web Library Not Read",
         &MessageTable::MsgWebNotChecked, "12", {LIST, "it is not a regular file (a directory)"},
         "The list of stored food webs\r\n" LIST "\r\ncannot be read: it is not a regular file (a directory).\r\n"
         "Whether the current food web is stored in it could not be checked.\r\n"
         "Select OK to go on with the food web as entered, or Cancel to return."},
        {"report not saved", &MessageTable::TitleReportNotSaved, "Simulation Data Not Saved",
         &MessageTable::MsgReportNotSaved, "12", {"/home/user/Sim.csv", "the folder is read-only"},
         "The simulation data could not be saved to the file\r\n/home/user/Sim.csv\r\n"
         "because the folder is read-only."},
        {"print not started", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintNotStarted, "12", {PRINTER, "the printer is offline"},
         "The print job on\r\n" PRINTER "\r\ncould not be started: the printer is offline.\r\nNothing was printed."},
        {"print page failed", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintPageFailed, "1", {PRINTER, "the printer is offline"},
         "The print job on\r\n" PRINTER "\r\ncould not be completed: a page could not be added.\r\n"
         "The print job was cancelled."},
        {"print file failed", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintFileFailed, "12", {"/home/user/Sim.pdf", "No space left on device"},
         "The PDF file\r\n/home/user/Sim.pdf\r\ncould not be written: No space left on device."},
        {"print stopped", &MessageTable::TitlePrintFailed, "Printing Not Completed", &MessageTable::MsgPrintStopped,
         "1", {PRINTER, ""},
         "The print job on\r\n" PRINTER "\r\ncould not be completed: printing stopped before the job was done.\r\n"
         "The print job was cancelled."},
        {"print not closed", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintNotClosed, "1", {PRINTER, ""},
         "The print job on\r\n" PRINTER "\r\ncould not be completed: the document could not be closed after its "
         "last page."},
        {"printer error", &MessageTable::TitlePrintFailed, "Printing Not Completed", &MessageTable::MsgPrintPrinterError,
         "1", {PRINTER, ""},
         "The printer\r\n" PRINTER "\r\nreported an error after the last page was sent to it.\r\n"
         "The printout may be missing or incomplete."},
        {"printer not accepting", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintNotAccepting, "12", {PRINTER, "the printer is offline"},
         "The printer\r\n" PRINTER "\r\ndoes not accept print jobs: the printer is offline.\r\nNothing was printed."},
        {"print refused", &MessageTable::TitlePrintFailed, "Printing Not Completed", &MessageTable::MsgPrintRefused,
         "12", {PRINTER, "the printer is offline"},
         "The printer\r\n" PRINTER "\r\ndid not accept the print job: the printer is offline.\r\nNothing was printed."},
        {"print not printed", &MessageTable::TitlePrintFailed, "Printing Not Completed",
         &MessageTable::MsgPrintNotPrinted, "12", {PRINTER, "the printer is offline"},
         "The printer\r\n" PRINTER "\r\ntook the print job but did not print it: the printer is offline."},
    };
}

// The marks "%1" ... "%9" a template holds, in order of their numbers.
QString Marks(const std::string& text)
{
    // Digits of the marks found, in ascending order; for example "%3 then %2" gives "23".
    QString marks;
    // Each of the nine marks is tested by substring search, so neither the order in which marks
    // appear nor how often they appear matters, and "%L1" holds no "%1" and is not counted.
    for (char d = '1'; d <= '9'; ++d) {
        if (text.find(std::string("%") + d) != std::string::npos)
            marks += QLatin1Char(d);
    }
    // Empty when the template holds no mark.
    return marks;
}

// Where a template breaks its line where no sentence ends and no name or
// path stands on a line of its own; "" when it breaks only there.
QString BreakInASentence(const std::string& text)
{
    // The alternation tries \r\n before a lone \r or \n, so a CRLF splits only once; tried the
    // other way, it would leave an empty line in between, which ends no sentence and would be
    // reported. \n\r is listed because the table breaks lines that way too.
    const QStringList lines = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\r\n|\n\r|\r|\n")));
    // A line that is a single mark, optionally in double quotes, such as %1 or "%2": the place
    // where a caller's name or path stands on its own.
    static const QRegularExpression markAlone(QStringLiteral("^\"?%[1-9]\"?$"));
    // Looks at each pair of neighbouring lines; the last line has no break after it and is never
    // checked, so it may end without a full stop.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only a full stop or a question mark counts; a colon, a comma or a trailing blank does
        // not.
        const bool sentenceEnds = line.endsWith(QLatin1Char('.')) || line.endsWith(QLatin1Char('?'));
        // A break is allowed before or after a lone mark. For example, the lines "Cannot open",
        // "%1", "now." pass, because "Cannot open" is followed by a lone mark; "Cannot open", "the
        // file %1." is reported as "Cannot open | the file %1.".
        if (!sentenceEnds && !markAlone.match(line).hasMatch() && !markAlone.match(lines[i + 1]).hasMatch())
            return line + QStringLiteral(" | ") + lines[i + 1];
    }
    // A null QString, which the test compares with QString().
    return QString();
}

std::string Fill(const std::string& text, const std::vector<std::string>& a)
{
    // FillPrompt takes its arguments as a braced list, so the vector is spread into one according
    // to its size.
    switch (a.size()) {
    case 1:
        return FillPrompt(text, {a[0]});
    case 2:
        return FillPrompt(text, {a[0], a[1]});
    case 3:
        return FillPrompt(text, {a[0], a[1], a[2]});
    case 4:
        return FillPrompt(text, {a[0], a[1], a[2], a[3]});
    default:
        // A case with no argument or more than four records a failure here and gets an empty text
        // back.
        QTest::qFail("a case fills one to four marks", __FILE__, __LINE__);
        return std::string();
    }
}

}  // namespace

// Test class whose private slots QTest runs in declaration order, with each _data slot supplying
// the rows for its namesake.
class tst_MessageTable : public QObject {
    Q_OBJECT
private slots:
    void ownWords_data();
    void ownWords();
    void filledAsTheUserReadsThem_data();
    void filledAsTheUserReadsThem();
    // Has no data function: it checks one fixed sequence of two fills.
    void sameTextsWhenFilledAgain();
    void fillSubstitutesInOneStep_data();
    void fillSubstitutesInOneStep();
};

void tst_MessageTable::ownWords_data()
{
    // Each row carries only an index into kWorded; its tag is the member's name.
    QTest::addColumn<int>("entry");
    for (size_t i = 0; i < std::size(kWorded); ++i)
        QTest::newRow(kWorded[i].name) << int(i);
}

// The 2 styles, 26 prompts and 24 titles, byte for byte (mixed line breaks,
// doubled and edge blanks kept).
void tst_MessageTable::ownWords()
{
    QFETCH(int, entry);
    // A fresh table for each row, so no row sees changes made by another.
    MessageTable t;
    InitMessages(t);
    const Worded& w = kWorded[entry];
    // Compared as QByteArray, so a mismatch prints the bytes, line breaks included.
    QCOMPARE(QByteArray::fromStdString(t.*w.text), QByteArray(w.words));
}

void tst_MessageTable::filledAsTheUserReadsThem_data()
{
    QTest::addColumn<int>("entry");
    // The table must be filled before FilledCases is called, since some of the arguments are read
    // from it.
    MessageTable t;
    InitMessages(t);
    const std::vector<Filled> cases = FilledCases(t);
    // Only the index is passed; the test function rebuilds the row's Filled record from a fresh
    // table.
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].tag) << int(i);
}

// Each filled message: its template holds exactly the marks its callers
// fill, breaks its lines only after a sentence or around a name or path on
// a line of its own, and filled as they fill it, it reads as written here
// under its title. A mark that names the wrong argument reads wrong and fails.
void tst_MessageTable::filledAsTheUserReadsThem()
{
    QFETCH(int, entry);
    MessageTable t;
    InitMessages(t);
    // Copies the case from a new list built on this table; this is correct only while FilledCases
    // yields its cases in the order the data function saw.
    const Filled c = FilledCases(t)[static_cast<size_t>(entry)];
    // Checked before filling, so a template that lost a mark, or gained one its callers do not
    // fill, fails with the marks listed, which points at the template rather than at the wording.
    QCOMPARE(Marks(t.*c.text), QString::fromLatin1(c.marks));
    // An empty result means every break follows a sentence end or sits next to a lone mark;
    // otherwise the two lines around the first bad break are shown.
    QCOMPARE(BreakInASentence(t.*c.text), QString());
    // The finished text includes the arguments' own wording, such as table entries passed as
    // reasons, so a change to those entries also shows here.
    QCOMPARE(QByteArray::fromStdString(Fill(t.*c.text, c.args)), QByteArray(c.words));
    // Reason templates carry no title, since they are filled into another message.
    if (c.title)
        QCOMPARE(QByteArray::fromStdString(t.*c.title), QByteArray(c.titleWords));
}

void tst_MessageTable::sameTextsWhenFilledAgain()
{
    MessageTable first;
    InitMessages(first);
    // second starts as a copy of a filled table, so InitMessages runs on a table whose entries
    // already hold text.
    MessageTable second = first;
    // Only overwriting, not filling entries that are still empty, can bring this spoiled entry
    // back.
    second.MsgExit = "changed";
    InitMessages(second);
    // Compared with the first table rather than with a literal; ownWords checks the literal.
    QCOMPARE(QByteArray::fromStdString(second.MsgExit), QByteArray::fromStdString(first.MsgExit));
    // An entry that was not spoiled keeps its words after the second fill.
    QCOMPARE(QByteArray::fromStdString(second.TitleExit), QByteArray("Program Exit"));
}

void tst_MessageTable::fillSubstitutesInOneStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("filled");
    // Each argument goes to the mark of its position: %1 takes a.txt and %2 takes gone.
    QTest::newRow("both marks") << "file %1: %2." << QStringList{"a.txt", "gone"} << "file a.txt: gone.";
    // One-pass filling: had %1 been replaced first and the result then searched for %2, x%2y.txt
    // would become xgoney.txt; here the argument stays as typed.
    QTest::newRow("a name holding %2 stays as typed")
        << "file %1: %2." << QStringList{"x%2y.txt", "gone"} << "file x%2y.txt: gone.";
    // No argument is searched for marks: the second argument is itself %1 and stays so, giving
    // "Pond %1 and %1".
    QTest::newRow("a name holding %1 stays as typed")
        << "%1 and %2" << QStringList{"Pond %1", "%1"} << "Pond %1 and %1";
    // A percent sign followed by a letter inside an argument is left alone; %L1 comes out as
    // typed.
    QTest::newRow("%L1 is no mark") << "%1" << QStringList{"%L1 lake"} << "%L1 lake";
    // Marks are matched by number, not by where they stand: %2 comes first in the text and takes
    // the second argument.
    QTest::newRow("marks in any order") << "%2 before %1" << QStringList{"one", "two"} << "two before one";
    // %3 has no argument and is left in the text unchanged, not emptied.
    QTest::newRow("a mark without its argument stays") << "%1 %3" << QStringList{"x"} << "x %3";
    // Every place a mark occurs is filled, not only the first.
    QTest::newRow("a mark twice") << "%1/%1" << QStringList{"a"} << "a/a";
    // A percent sign not followed by a digit is ordinary text, so 100% stays as it is.
    QTest::newRow("a lone percent sign") << "100% %1" << QStringList{"sure"} << "100% sure";
}

void tst_MessageTable::fillSubstitutesInOneStep()
{
    QFETCH(QString, text);
    QFETCH(QStringList, args);
    QFETCH(QString, filled);
    // The QStringList is turned into std::string arguments for FillPrompt.
    std::vector<std::string> a;
    for (const QString& s : args)
        a.push_back(s.toStdString());
    std::string out;
    // Rows hold one or two arguments; the switch spreads them into the braced list FillPrompt
    // takes, using two for every row that does not have exactly one.
    switch (a.size()) {
    case 1:
        out = FillPrompt(text.toStdString(), {a[0]});
        break;
    default:
        out = FillPrompt(text.toStdString(), {a[0], a[1]});
        break;
    }
    // Compared as QString, so a failure shows readable text.
    QCOMPARE(QString::fromStdString(out), filled);
}

// Runs the tests without a GUI application; the moc include carries the meta-object code for
// tst_MessageTable, which is declared in this file.
QTEST_GUILESS_MAIN(tst_MessageTable)
#include "tst_messagetable.moc"
