// The text and title of every message box, and the two style texts most
// boxes take their icon and buttons from. Filled by InitMessages at start-up
// and again when the main window loads; the texts keep their exact bytes
// (mixed CR LF, LF CR and lone LF breaks, doubled and edge blanks).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace trophnet {

struct MessageTable {
    // Style texts: converted to a number when a box is shown.
    std::string MsgStyleWarn;  // "48": exclamation, OK
    std::string MsgStyleAsk;   // "33": question, OK and Cancel

    // Prompts.
    std::string MsgIncomplete;
    std::string MsgNonNumeric;
    std::string MsgExponent;
    std::string MsgNegative;
    std::string MsgZero;
    std::string MsgOrgCountRange;
    std::string MsgDietSum;
    std::string MsgFraction;
    std::string MsgNameLong;
    std::string MsgLogKowRange;
    std::string MsgControlCharacter;
    std::string MsgSaveChemHint;
    std::string MsgSaveEnvHint;
    std::string MsgSaveWebHint;
    std::string MsgChemExists;
    std::string MsgEnvExists;
    std::string MsgWebExists;
    std::string MsgChemNotInDb;
    std::string MsgEnvNotInDb;
    std::string MsgWebNotInDb;
    std::string MsgCurChemDiffers;
    std::string MsgCurEnvDiffers;
    std::string MsgCurWebDiffers;
    std::string MsgRestoreOriginal;
    std::string MsgPrintOption;
    std::string MsgNewSim;
    std::string MsgExit;

    // Titles.
    std::string TitleIncomplete;
    std::string TitleNonNumeric;
    std::string TitleOutOfBounds;
    std::string TitleNegative;
    std::string TitleZero;
    std::string TitleInvalidEntry;
    std::string TitleNameLong;
    std::string TitleLogKowBounds;
    std::string TitleControlCharacter;
    std::string TitleTooManyOrgs;
    std::string TitleSaveToDb;
    std::string TitleCannotSaveChem;
    std::string TitleCannotSaveEnv;
    std::string TitleCannotSaveWeb;
    std::string TitleChemNotInDb;
    std::string TitleEnvNotInDb;
    std::string TitleWebNotInDb;
    std::string TitleChemNotSaved;
    std::string TitleEnvNotSaved;
    std::string TitleWebNotSaved;
    std::string TitleRestoreOriginal;
    std::string TitleNewValues;
    std::string TitlePrintOption;
    std::string TitleNewSim;
    std::string TitleExit;

    // The faults and failures: the chemical and environment database, a
    // computation without a defined result, the food web library, the
    // report file and printing.

    // Chemical and environment database failures. "%1" stands for the
    // file, "%2" for one of the reasons below, "%3" for a table or column.
    std::string TitleDbUnavailable;
    std::string MsgDbUnavailable;
    std::string TitleDbWriteFailed;
    std::string MsgDbWriteFailed;
    std::string MsgDbMissing;
    std::string MsgDbUnreadable;
    std::string MsgDbLocked;
    std::string MsgDbNameStored;
    std::string MsgDbReadOnly;
    std::string MsgDbCorrupt;
    std::string MsgDbWrongShape;
    std::string MsgDbRecordGone;
    std::string MsgDbEngine;
    // A change, delete or revert of a record that another copy of the
    // program, or another program, changed or removed since the user was
    // shown it (the program cannot tell which); nothing was
    // written ("%1" the file, "%2" the item: "chemical" or "environment",
    // "%3" its name). MsgDbRecordChanged is the reason alone.
    std::string MsgDbRecordChanged;
    std::string TitleDbChangedMeanwhile;
    std::string MsgDbChangedMeanwhile;
    std::string TitleDbRemovedMeanwhile;
    std::string MsgDbRemovedMeanwhile;
    // The record is stored under its name in other letters or under the
    // default's name now ("%4" that name, "%5" one of the endings: the
    // values are compared again; the default, "%1" the item and "%2" its
    // name, is never saved over or deleted).
    std::string TitleDbRenamedMeanwhile;
    std::string MsgDbRenamedMeanwhile;
    std::string MsgDbRenamedCompared;
    std::string MsgDbRenamedDefault;

    // A computation without a defined result (built by ModelFaultPrompt):
    // the lead line, the two endings of the faulting quantity's line and
    // the hint on the input most likely responsible.
    std::string TitleModelFault;
    std::string MsgModelFault;
    std::string MsgFaultOfOrganism;
    std::string MsgFaultNoValue;
    std::string MsgFaultNoPivot;
    std::string MsgFaultWaterConc;
    std::string MsgFaultSedConc;
    std::string MsgFaultOrgCarbSed;
    std::string MsgFaultWebParams;
    std::string MsgFaultExtreme;

    // Food web library failures and refusals. "%1" stands for the file or
    // the name, "%2" for the reason.
    std::string TitleWebNotRead;
    std::string MsgWebNotRead;
    std::string MsgWebListNotRead;
    std::string TitleWebWriteFailed;
    std::string MsgWebWriteFailed;
    std::string TitleWebNameRefused;
    std::string MsgWebNameRefused;
    // "%1" the organism's number, "%2" the reason, "%3" the food web's name,
    // "%4" the organism's name.
    std::string MsgOrgNameRefused;
    std::string TitleWebListFull;
    // "%1" the food web's name, "%2" the most food webs the library holds.
    std::string MsgWebListFull;
    std::string MsgWebListFullReason;

    // A chemical and environment database that can be read but not
    // changed: told once when a dialog lists it ("%1" the file, "%2" the
    // reason: MsgDbReadOnly or MsgDbFolderReadOnly, in which "%3" is the
    // folder).
    std::string TitleDbReadOnly;
    std::string MsgDbOpenedReadOnly;
    std::string MsgDbFolderReadOnly;

    // A stored record whose numeric field holds no number: told when the
    // record is read ("%1" the record's name, "%2" the file, "%3" the
    // field, "%4" what it holds: a quoted text, MsgDbNullValue or
    // MsgDbEmptyValue).
    std::string TitleDbBadValue;
    std::string MsgDbBadValue;
    std::string MsgDbNullValue;
    std::string MsgDbEmptyValue;
    std::string MsgDbBlobValue;
    // A stored record whose name holds a control character: told when the
    // record is read ("%1" its name with the character written as its
    // code, "%2" the file, "%3" the character).
    std::string TitleDbBadName;
    std::string MsgDbBadName;
    // Records whose name is empty or holds no value, which no name reaches:
    // told once a window when its list is read ("%1" the file, "%2" how
    // many: "1 chemical record", "2 environment records", "%3" what their
    // names are: MsgDbUnnamedOne for one record, MsgDbUnnamedMany for more).
    std::string TitleDbUnnamed;
    std::string MsgDbUnnamed;
    std::string MsgDbUnnamedOne;
    std::string MsgDbUnnamedMany;

    // A failed second step of an add or a delete whose first step could
    // not be undone either ("%1" the file not written, "%2" the reason,
    // "%3" the file that now differs).
    std::string MsgWebNotPutBack;
    // Reasons of MsgWebNotWritten when the library's lock cannot be had.
    std::string MsgWebLibraryBusy;
    std::string MsgWebLibraryNotLocked;
    // A write of the food web library refused before any file was tried
    // ("%1" the food web's name, "%2" the reason).
    std::string MsgWebNotWritten;
    // Its reasons when the library changed since the user decided: another
    // copy of the program or another program stored the name, removed the
    // web, or changed its file; or the web's file cannot be read now ("%1"
    // the file, "%2" why). A removal is titled TitleWebRemovedMeanwhile.
    std::string MsgWebStoredMeanwhile;
    std::string MsgWebRemovedMeanwhile;
    std::string MsgWebChangedMeanwhile;
    std::string MsgWebUnreadableMeanwhile;
    std::string TitleWebRemovedMeanwhile;
    // The stored web asked for is not listed ("%1" the food web's name).
    std::string MsgWebNotListed;
    // The web's name is listed in other letters only, which reach its file
    // all the same: the reason of MsgWebNotWritten ("%1" the name listed),
    // and the words of a web asked for (MsgWebNotListed's case, "%1" the
    // name asked for, "%2" the name listed), titled
    // TitleWebRenamedMeanwhile.
    std::string MsgWebRenamedMeanwhile;
    std::string MsgWebListedRenamed;
    std::string TitleWebRenamedMeanwhile;
    // The reason of MsgWebNotWritten when a write that a kill cut short
    // cannot be finished or undone ("%1" the file, "%2" what cannot be done
    // with it and why).
    std::string MsgWebNotRecovered;
    // An OK or New whose lookup could not read the list of stored food
    // webs: "%1" the list file, "%2" the reason; OK goes on, Cancel returns.
    std::string TitleWebNotChecked;
    std::string MsgWebNotChecked;

    // Save to File could not write the report file ("%1" the file, "%2"
    // the reason); whatever stood under that name before is left whole.
    std::string TitleReportNotSaved;
    std::string MsgReportNotSaved;

    // Save to File's question before it writes a report file that cannot
    // carry every character of its texts: "%1" the byte written in place
    // of each such character, "%2" one MsgReportTextUncarried per text
    // ("%1" which text, "%2" the text, "%3" its characters, "%4" the text
    // as the file holds it), each after an empty line. Which text it is:
    // "%1" of MsgUncarriedOrgName is the organism's number. A text too long
    // to show twice in a box is told by MsgReportPartUncarried, with the
    // same fields, "%2" and "%4" its parts around those characters. Past
    // the first few characters, MsgUncarriedMoreCharacters ("%1" how many
    // more) ends the list.
    std::string TitleReportUncarried;
    std::string MsgReportUncarried;
    std::string MsgReportTextUncarried;
    std::string MsgReportPartUncarried;
    std::string MsgUncarriedMoreCharacters;
    std::string MsgUncarriedSimID;
    std::string MsgUncarriedComments;
    std::string MsgUncarriedDate;
    std::string MsgUncarriedTime;
    std::string MsgUncarriedChemName;
    std::string MsgUncarriedEnvName;
    std::string MsgUncarriedWebName;
    std::string MsgUncarriedOrgName;

    // A print job that could not be completed: "%1" stands for the printer
    // or the PDF file, "%2" for why the job could not start or why the
    // file could not be written.
    std::string TitlePrintFailed;
    std::string MsgPrintNotStarted;
    std::string MsgPrintPageFailed;
    std::string MsgPrintFileFailed;
    // Printing stopped before the job was done; the document could not be
    // closed; the printer was in its error state after the last page.
    std::string MsgPrintStopped;
    std::string MsgPrintNotClosed;
    std::string MsgPrintPrinterError;

    // The printer's queue: "%1" the printer, "%2" the print server's
    // reason. It refused jobs before the job began; it did not take the
    // job; it took the job and then cancelled, aborted or stopped it.
    std::string MsgPrintNotAccepting;
    std::string MsgPrintRefused;
    std::string MsgPrintNotPrinted;

    // An OK or New whose lookup could not read the chemical and
    // environment database: "%1" the file, "%2" the reason, "%3" the item
    // ("chemical" or "environment"); OK goes on, Cancel returns.
    std::string TitleDbNotChecked;
    std::string MsgDbNotChecked;

    // More endings and hints of a failed computation (see the model fault
    // entries above): a food web without a steady state, and results too
    // small for single precision or otherwise out of range because of the
    // measured concentrations.
    std::string MsgFaultBelowZero;
    std::string MsgFaultSteadyState;
    std::string MsgFaultBelowNormal;
    std::string MsgFaultConcRange;

    // A name picked from a list that the library no longer holds (another
    // copy removed it after the list was read): "%1" the item ("chemical",
    // "environment" or "food web"), "%2" the name picked.
    std::string TitlePickNotStored;
    std::string MsgPickNotStored;
    // The name is stored in other letters only now ("%3" as stored).
    std::string MsgPickRenamed;
    // A listed food web whose file cannot be read, at OK (a question), at
    // Save (a refusal), at Delete and at New Food Web (questions), titled
    // TitleWebNotRead: %1 the file, %2 the reason, %3 the web's name. A
    // listed name that cannot be a file name has no file: its questions
    // name the web instead, OK's in MsgWebNameNotChecked and New's in
    // MsgWebNewNameUnread, and Delete asks in MsgWebDeleteEntryOnly, since
    // it takes out only the entry, and Save refuses in
    // MsgWebNotSavedEntryOnly. A file of the web's name that is a folder
    // holding anything is not the library's: Delete asks in
    // MsgWebDeleteFolderKept, since it takes out only the entry, and Save
    // refuses in MsgWebNotSavedFolderKept; an empty folder goes with the
    // entry, as Delete's MsgWebDeleteEmptyFolder and Save's
    // MsgWebNotSavedEmptyFolder say. A rename onto such a web asks
    // MsgWebRenameUnread, since nothing of it can be compared.
    std::string MsgWebFileNotChecked;
    std::string MsgWebNameNotChecked;
    std::string MsgWebNotSavedUnread;
    std::string MsgWebNotSavedEntryOnly;
    std::string MsgWebNotSavedFolderKept;
    std::string MsgWebNotSavedEmptyFolder;
    std::string MsgWebDeleteUnread;
    std::string MsgWebDeleteEntryOnly;
    std::string MsgWebDeleteFolderKept;
    std::string MsgWebDeleteEmptyFolder;
    std::string MsgWebRenameUnread;
    std::string MsgWebNewUnread;
    std::string MsgWebNewNameUnread;
    // The reason of a delete of such a web refused because its file
    // (%1) can be read by the time the delete is made.
    std::string MsgWebReadableMeanwhile;
    // A late lookup that shows a stored web of fewer organisms than the
    // one shown: the values typed after the name it has no place for,
    // titled TitleWebValuesNotKept. %1 the web's name, %2 its count, %3
    // one line per value: MsgWebOrgValueNotKept (%1 the organism, %2 the
    // box's caption, %3 the text) or MsgWebDietValueNotKept (%1 the prey,
    // %2 the predator, %3 the text).
    std::string TitleWebValuesNotKept;
    std::string MsgWebValuesNotKept;
    std::string MsgWebOrgValueNotKept;
    std::string MsgWebDietValueNotKept;
    // The endings of a report file or PDF file that could not be written,
    // added only when a file stood at that path before the write.
    std::string MsgReportFileKept;
    std::string MsgPrintFileKept;
    // The shipped default environment and food web are never saved over or
    // deleted. A new name of the name-conflict dialog that names the
    // default, titled TitleCannotSaveEnv or TitleCannotSaveWeb ("%1" the
    // item: "environment" or "food web", "%2" the default's name, "%3" the
    // name typed); the reason of a write refused on the default ("%1" the
    // item, "%2" the default's name).
    std::string MsgNameIsDefault;
    std::string MsgDefaultProtected;
};

// Writes the style texts, then the prompts, then the titles, then the
// texts of the faults and failures.
void InitMessages(MessageTable& table);

// The prompt `text` with "%1" ... "%9" replaced by args[0] ... args[8], in
// one pass: a substituted text is never looked at again, so a name that
// holds "%2" stays as typed. A mark without its argument stays as it is.
std::string FillPrompt(std::string_view text, std::initializer_list<std::string_view> args);

// Put before a default item's name when the user edited the default: the
// edits are then stored under a name of their own, never over the default.
inline constexpr std::string_view kUserDefinedPrefix = "User defined - ";

}  // namespace trophnet
