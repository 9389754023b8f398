/*
 * Fills a MessageTable with the program's English warnings, questions and titles, and puts
 * arguments into the numbered placeholders of such texts. InitMessages gives each field it names a
 * fixed text. Some texts are built from the line-break constants and from the food web fragments
 * of the anonymous namespace, so texts that share wording share one string literal. Many texts
 * carry placeholders %1 to %5, which a caller fills with FillPrompt in one pass over the text.
 * Most texts break lines with CR LF; a few use LF alone, or LF followed by CR.
 */
#include "MessageTable.h"

namespace trophnet {

namespace {
// The three line breaks the texts are joined with. They are character pointers, so each chain that
// uses them needs a std::string to its left.
constexpr const char* CRLF = "\r\n";
constexpr const char* LFCR = "\n\r";
constexpr const char* LF = "\n";

// The last line of MsgSaveChemHint, MsgSaveEnvHint and MsgSaveWebHint, ending in a blank; a change
// here reaches all three hints.
std::string SaveHintLastLine()
{
    return std::string("the ") + "\"Save\"" + " button under " + "\"Database Operations\"" + " ";
}

// The first line of a question or refusal over a listed food web that
// cannot be read: its file named (%1), or its name (%3) where the name
// cannot be a file name, with the reason (%2); and the lines they share.
constexpr const char* kWebFileUnread = "The food web file\r\n%1\r\ncannot be read: %2.\r\n";
// Uses the same argument positions as kWebFileUnread, with the reason at %2 and the name at %3 and
// no %1 (the file). A caller can therefore fill either variant, and every message built on one,
// with one argument list (file, reason, name), since FillPrompt ignores arguments that no
// placeholder names.
constexpr const char* kWebNameUnread =
    "The stored food web \"%3\" cannot be read: its name cannot be the name of a file (%2).\r\n";
// Middle lines end in CR LF; the two OK/Cancel closings have none, since they end a message.
// kWebNotCompared and kWebNotShown name the web at %3, as kWebNameUnread does.
constexpr const char* kWebNotChecked =
    "Whether the current food web is stored with the values shown could not be checked.\r\n";
constexpr const char* kWebGoOnAsEntered = "Select OK to go on with the food web as entered, or Cancel to return.";
constexpr const char* kWebGoOnNew =
    "Select OK to go on and enter a new food web in place of the one shown, or Cancel to return.";
constexpr const char* kWebNotCompared = "The food web \"%3\" was not saved: the food web stored under its name "
                                        "cannot be compared with the one shown.\r\n";
constexpr const char* kWebNotShown = "Nothing of the stored food web \"%3\" can be shown: the values shown are not "
                                     "read from its file.\r\n";
}  // namespace

// Overwrites each field of t named below; any field not named here keeps what it held.
void InitMessages(MessageTable& t)
{
    t.MsgStyleWarn = "48";
    t.MsgStyleAsk = "33";

    // std::string(...) starts each chain because two character pointers cannot be added; once the
    // left operand is a std::string, each + appends.
    t.MsgIncomplete = std::string("The highlighted field has not") + CRLF + "been completed.";
    t.MsgNonNumeric = std::string("The highlighted field contains a non-numeric") + CRLF +
                      "character.  Please enter a number.";
    t.MsgExponent = std::string("The absolute value of the exponent") + CRLF +
                    "  of the entered value is too large." + CRLF + " Please enter a reasonable value.";
    t.MsgNegative = std::string("The highlighted field must not be given a negative value.") + CRLF +
                    "Please enter a positive value.";
    t.MsgZero = std::string("The highlighted field may not have") + LF + "a zero value.";
    t.MsgOrgCountRange =
        "The number of organisms must be between 2 and 9.  Please enter a value within this range";
    t.MsgDietSum =
        "The fractions for the organisms must add to one with each value being between 0 and 1";
    t.MsgFraction = "The Fraction must be between 0 and 1";
    // LFCR breaks this line, as it does in the three save hints and in MsgNewSim.
    t.MsgNameLong = std::string("The organism name is too long. Please use an") + LFCR +
                    "abbreviation with no more than 16 characters.";
    t.MsgLogKowRange =
        std::string("The you have entered for the Log Kow is outside the acceptable range") + CRLF +
        "Please enter a value between -3 and 12";
    // No placeholder: unlike MsgDbBadName's %3, this text does not name the character.
    t.MsgControlCharacter = std::string("The name holds a control character, which no name may hold.") + CRLF +
                            "Please type the name anew.";
    // The hint's second and third lines are joined by LFCR, and it ends in SaveHintLastLine's
    // trailing blank.
    t.MsgSaveChemHint = std::string("If you wish to add this chemical permanently") + CRLF +
                        "to the Chemical database, you must click on" + LFCR + SaveHintLastLine();
    t.MsgSaveEnvHint = std::string("If you wish to add this environment permanently") + CRLF +
                       "to the Environmental database, you must click on" + LFCR + SaveHintLastLine();
    t.MsgSaveWebHint = std::string("If you wish to add this trophnet permanently") + CRLF +
                       "to the Trophnet database, you must click on" + LFCR + SaveHintLastLine();
    t.MsgChemExists = "This chemical already exists in the chemical database";
    t.MsgEnvExists = "This environment already exists in the environmental database";
    t.MsgWebExists = "This trophnet already exists in the trophnet database";
    t.MsgChemNotInDb = "The current chemical does not exist in the chemical database.";
    t.MsgEnvNotInDb = "The current environment does not exist in the environmental database.";
    t.MsgWebNotInDb = "The current trophnet does not exist in the trophnet database.";
    t.MsgCurChemDiffers =
        "The current chemical exists in the chemical database, however, one or more of the values differ.";
    t.MsgCurEnvDiffers =
        "The current environment exists in the environmental database, however, one or more of the values differ.";
    t.MsgCurWebDiffers =
        "The current trophnet exists in the trophnet database, however, one or more of the values differ.";
    t.MsgRestoreOriginal = "The original values will now be displayed.";
    t.MsgPrintOption =
        "Please check the desired print option before continuing with printing procedure.";
    t.MsgNewSim = std::string("Are you sure you want to clear the current simulation") + LFCR +
                  "and start a new one?";
    t.MsgExit = " Do you wish to exit the Trophnet Program? ";

    // TitleOutOfBounds and TitleLogKowBounds hold the same words but are separate fields, so
    // either can be changed alone.
    t.TitleIncomplete = "Incomplete Field";
    t.TitleNonNumeric = "Non-numeric";
    t.TitleOutOfBounds = "Outside Reasonable Bounds";
    t.TitleNegative = "Negative Value Detected";
    t.TitleZero = "Zero Not Permitted";
    t.TitleInvalidEntry = "Invalid Entry";
    t.TitleNameLong = "Name is Too Long";
    t.TitleLogKowBounds = "Outside Reasonable Bounds";
    t.TitleControlCharacter = "Name Not Usable";
    t.TitleTooManyOrgs = "Too Many Organisms";
    t.TitleSaveToDb = "Save to Database";
    t.TitleCannotSaveChem = "Cannot Save Current Chemical";
    t.TitleCannotSaveEnv = "Cannot Save Current Environment";
    t.TitleCannotSaveWeb = "Cannot Save Current Food Web";
    t.TitleChemNotInDb = "Chemical Not in Database";
    t.TitleEnvNotInDb = "Environment Not in Database";
    t.TitleWebNotInDb = "Food Web Not in Database";
    t.TitleChemNotSaved = "Chemical Not Saved";
    t.TitleEnvNotSaved = "Environment Not Saved";
    t.TitleWebNotSaved = "Food Web Not Saved";
    t.TitleRestoreOriginal = "Restore Original Values";
    t.TitleNewValues = "New values for Existing Name";
    t.TitlePrintOption = "Select Print Option";
    t.TitleNewSim = "New Simulation";
    t.TitleExit = "Program Exit";

    t.TitleDbUnavailable = "Database Not Available";
    // %1, the database file, stands on a line of its own between two CR LF, so a long path stays
    // apart from the words; %2 ends the sentence "cannot be used: %2.".
    t.MsgDbUnavailable = "The chemical and environment database\r\n%1\r\ncannot be used: %2.\r\n"
                         "No stored items can be listed; values typed in can still be used.";
    t.TitleDbWriteFailed = "Database Not Changed";
    t.MsgDbWriteFailed = "The chemical and environment database\r\n%1\r\ncould not be changed: %2.\r\n"
                         "The database was left as it was.";
    // Reasons are worded as lower-case clauses with no full stop, the form that fills "%2." in
    // MsgDbUnavailable and MsgDbWriteFailed. MsgDbWrongShape and MsgDbEngine hold a %3 of their
    // own, which only a FillPrompt call on the reason itself replaces: text inserted for %2 is not
    // scanned again.
    t.MsgDbMissing = "the file does not exist";
    t.MsgDbUnreadable = "the file cannot be opened or read";
    t.MsgDbLocked = "another program is using the file";
    t.MsgDbReadOnly = "the file is read-only";
    t.MsgDbCorrupt = "the file is damaged or is not a database";
    t.MsgDbWrongShape = "%3 is missing";
    t.MsgDbRecordGone = "the record is no longer stored";
    t.MsgDbNameStored = "a record of that name is stored already";
    t.MsgDbEngine = "the database engine reported \"%3\"";
    t.MsgDbRecordChanged = "the record was changed since it was shown";
    t.TitleDbChangedMeanwhile = "Stored Item Changed Meanwhile";
    // %1 is the database file, %2 the word before the quoted name and %3 the name. Placeholders
    // need not appear in number order, since FillPrompt picks each argument by its digit.
    t.MsgDbChangedMeanwhile = "The %2 \"%3\" in the chemical and environment database\r\n%1\r\n"
                              "was changed by another copy of the program or another program since it was "
                              "shown here.\r\n"
                              "Nothing was written; the values now stored are compared with yours again.";
    t.TitleDbRemovedMeanwhile = "Stored Item Removed Meanwhile";
    t.MsgDbRemovedMeanwhile = "The %2 \"%3\" is no longer stored in the chemical and environment database\r\n%1\r\n"
                              "Another copy of the program or another program removed it since it was shown here.\r\n"
                              "Nothing was written; the values shown are not stored.";

    t.TitleDbRenamedMeanwhile = "Stored Item Renamed Meanwhile";
    // Ends in %5 with no full stop of its own: MsgDbRenamedCompared supplies a clause after a
    // semicolon, and MsgDbRenamedDefault a clause after a colon. The latter's own %1 and %2 stay
    // as written if it is passed unfilled as %5, because inserted text is never rescanned.
    t.MsgDbRenamedMeanwhile = "The %2 \"%3\" in the chemical and environment database\r\n%1\r\n"
                              "was renamed \"%4\" by another copy of the program or another program since it was "
                              "shown here.\r\nNothing was written%5";
    t.MsgDbRenamedCompared = "; the values now stored are compared with yours again.";
    t.MsgDbRenamedDefault = ": \"%2\" is the default %1, which cannot be saved over or deleted.";

    t.TitleModelFault = "Computation Not Possible";
    t.MsgModelFault = "No result can be computed for the current inputs.";
    // Fragments that begin with a blank or a colon, so that they join directly onto the text
    // before them; MsgFaultOfOrganism has a blank on each side.
    t.MsgFaultOfOrganism = " of organism ";
    t.MsgFaultNoValue = " has no defined value (a division by zero or a number beyond the single-precision range).";
    t.MsgFaultNoPivot = ": the balance equations of the food web have no unique solution.";
    t.MsgFaultWaterConc = "Please check the water concentration: a value of 0 leaves the model without a result.";
    t.MsgFaultSedConc = "Please check the sediment concentration: a value of 0 leaves the model without a result.";
    t.MsgFaultOrgCarbSed =
        "Please check the organic carbon content of sediment solids: a value of 0 leaves the model without a result.";
    t.MsgFaultWebParams = "Please check the diet matrix and the organism parameters of the food web.";
    t.MsgFaultExtreme = "Please check the chemical, environment and food web inputs for extreme values.";

    t.TitleWebNotRead = "Food Web Not Read";
    // %1 is the file and %2 the reason; MsgWebListNotRead has the same two placeholders, naming
    // the list's file.
    t.MsgWebNotRead = "The food web file\r\n%1\r\ncannot be read: %2.\r\nThe values shown were left as they were.";
    t.MsgWebListNotRead = "The list of stored food webs\r\n%1\r\ncannot be read: %2.";
    t.TitleWebWriteFailed = "Food Web Library Not Changed";
    t.MsgWebWriteFailed = "The food web library file\r\n%1\r\ncould not be written: %2.\r\n"
                          "The library was left as it was.";
    t.TitleWebNameRefused = "Name Not Permitted";
    // %1 is the refused name, on a line of its own, and %2 the reason it cannot be used.
    t.MsgWebNameRefused = "The food web name\r\n%1\r\ncannot be used: %2.\r\n"
                          "The name becomes the name of a file in the Data folder.";
    // %1 is the organism's number, %4 its name, %3 the food web's name, and %2 the reason, shown
    // in parentheses.
    t.MsgOrgNameRefused = "The food web \"%3\" cannot be stored: the name of organism %1, \"%4\", cannot "
                          "stand in the food web file (%2).";
    t.TitleWebListFull = "Food Web Library Full";
    // MsgWebListFull puts the name at %1 and the count at %2; MsgWebListFullReason, a reason
    // clause, holds only the count, at %1.
    t.MsgWebListFull = "The food web \"%1\" was not added: the food web library already holds %2 food webs.\r\n"
                       "Please delete one before adding another.";
    t.MsgWebListFullReason = "the food web library already holds %1 food webs";

    t.TitleDbReadOnly = "Database Read-Only";
    t.MsgDbOpenedReadOnly = "The chemical and environment database\r\n%1\r\ncannot be changed: %2.\r\n"
                            "The stored items can be used, but changes to them cannot be stored.";
    // A reason clause of the same form as MsgDbReadOnly, with the folder at %3.
    t.MsgDbFolderReadOnly = "the folder %3 that holds the file is read-only";

    t.TitleDbBadValue = "Stored Value Not a Number";
    // %1 is the record's name, %2 the database file, %3 the field and %4 what it holds;
    // MsgDbNullValue, MsgDbEmptyValue and MsgDbBlobValue are worded to read after "holds".
    t.MsgDbBadValue = "The stored record \"%1\" of the chemical and environment database\r\n%2\r\n"
                      "holds %4 in its field %3, which is not a number.\r\n"
                      "The value is not used; please enter it and store the record again.";
    t.MsgDbNullValue = "no value";
    t.MsgDbEmptyValue = "an empty text";
    t.MsgDbBlobValue = "binary data";
    t.TitleDbBadName = "Stored Name Not Usable";
    // %3 names the control character by the code that CodePointText gives it.
    t.MsgDbBadName = "The stored record \"%1\" of the chemical and environment database\r\n%2\r\n"
                     "holds the control character %3 in its name, which no name may hold.\r\n"
                     "Its values are shown, but it cannot be used or stored under this name: please type "
                     "the name anew, or delete the record.";
    t.TitleDbUnnamed = "Stored Record Without a Name";
    // %3 takes MsgDbUnnamedOne or MsgDbUnnamedMany, whichever agrees in number with the records
    // that %2 names.
    t.MsgDbUnnamed = "The chemical and environment database\r\n%1\r\nholds %2 without a name (%3).\r\n"
                     "No name reaches such a record: it is not listed, cannot be shown here and is left as it is.";
    t.MsgDbUnnamedOne = "its name is empty or holds no value";
    t.MsgDbUnnamedMany = "their names are empty or hold no value";

    // Its first lines match MsgWebWriteFailed; %3 is a second file, one that could not be
    // restored.
    t.MsgWebNotPutBack = "The food web library file\r\n%1\r\ncould not be written: %2.\r\n"
                         "The file\r\n%3\r\ncould not be put back as it was before.";
    // Reason clauses for the %2 of MsgWebNotWritten and similar texts: lower case, with no full
    // stop.
    t.MsgWebLibraryBusy = "another copy of the program is changing the library; please try again";
    t.MsgWebLibraryNotLocked = "the library cannot be locked against other copies of the program";
    t.MsgWebNotWritten = "Nothing was written for the food web \"%1\": %2.\r\nThe library was left as it was.";
    t.MsgWebStoredMeanwhile = "another copy of the program or another program stored a food web of that name "
                              "after the name was checked";
    t.MsgWebRemovedMeanwhile = "another copy of the program or another program removed it from the library after "
                               "it was shown";
    t.MsgWebChangedMeanwhile = "another copy of the program or another program changed it in the library after "
                               "it was shown";
    // Holds its own %1 (a file) and %2 (a reason), which need a FillPrompt call of their own;
    // inserted as another message's argument, they are copied unchanged.
    t.MsgWebUnreadableMeanwhile = "its file\r\n%1\r\ncannot be read now (%2), so whether another copy of the program "
                                  "or another program changed it cannot be told";
    t.TitleWebRemovedMeanwhile = "Food Web Removed Meanwhile";
    // MsgWebRenamedMeanwhile is a reason clause with the new name at %1; MsgWebListedRenamed is a
    // whole message with the old name at %1 and the new one at %2.
    t.MsgWebRenamedMeanwhile = "another copy of the program or another program renamed it \"%1\" in the library "
                               "after it was shown";
    t.MsgWebListedRenamed = "The food web \"%1\" is not stored in the food web library under that name: another "
                            "copy of the program or another program renamed it \"%2\".";
    t.TitleWebRenamedMeanwhile = "Food Web Renamed Meanwhile";
    t.MsgWebNotListed = "The food web \"%1\" is not stored in the food web library: another copy of the program "
                        "or another program may have removed it.";
    t.MsgWebNotRecovered = "an earlier write of the library that was cut short cannot be finished or undone: "
                           "the file\r\n%1\r\n%2";
    t.TitleWebNotChecked = "Food Web Library Not Read";
    // Written out in full rather than built from kWebFileUnread, because its first line names the
    // list of stored webs rather than a web's file; its closing matches kWebGoOnAsEntered word for
    // word.
    t.MsgWebNotChecked = "The list of stored food webs\r\n%1\r\ncannot be read: %2.\r\n"
                         "Whether the current food web is stored in it could not be checked.\r\n"
                         "Select OK to go on with the food web as entered, or Cancel to return.";

    t.TitleReportNotSaved = "Simulation Data Not Saved";
    // %2 completes a sentence that begins with "because".
    t.MsgReportNotSaved = "The simulation data could not be saved to the file\r\n%1\r\nbecause %2.";

    t.TitleReportUncarried = "Characters Not in the Report File";
    // %1 is the character written in place of each one the code page lacks; %2 is inserted right
    // after "each." with no space, so it carries its own line breaks. A blank line comes before
    // the question.
    t.MsgReportUncarried = "The report file is written in the Windows-1252 character set, which lacks some "
                           "characters of these texts: the file will hold \"%1\" in place of each.%2\r\n\r\n"
                           "Select OK to save the report file with these texts changed, or Cancel to save nothing.";
    // Both take a label at %1 (such as MsgUncarriedSimID), the text at %2, the characters at %3
    // and what the file will hold at %4; %3 comes before %4 in the wording only.
    t.MsgReportTextUncarried = "%1\r\n\"%2\"\r\nwill be written as\r\n\"%4\"\r\nbecause the file cannot "
                               "carry %3.";
    t.MsgReportPartUncarried = "%1, around those characters,\r\n\"%2\"\r\nwill be written as\r\n\"%4\"\r\n"
                               "because the file cannot carry %3.";
    t.MsgUncarriedMoreCharacters = "%1 other characters";
    t.MsgUncarriedSimID = "The simulation identifier";
    t.MsgUncarriedComments = "The additional comments";
    t.MsgUncarriedDate = "The date";
    t.MsgUncarriedTime = "The time";
    t.MsgUncarriedChemName = "The chemical name";
    t.MsgUncarriedEnvName = "The environment name";
    t.MsgUncarriedWebName = "The food web name";
    // Its own %1, the organism's number, stays as written if the label is inserted into another
    // message without a FillPrompt call of its own.
    t.MsgUncarriedOrgName = "The name of organism %1";

    t.TitlePrintFailed = "Printing Not Completed";
    // %1 is the printer and %2 the reason; MsgPrintFileFailed names a PDF file at %1 instead.
    t.MsgPrintNotStarted = "The print job on\r\n%1\r\ncould not be started: %2.\r\nNothing was printed.";
    t.MsgPrintPageFailed = "The print job on\r\n%1\r\ncould not be completed: a page could not be added.\r\n"
                           "The print job was cancelled.";
    t.MsgPrintFileFailed = "The PDF file\r\n%1\r\ncould not be written: %2.";

    t.MsgPrintStopped = "The print job on\r\n%1\r\ncould not be completed: printing stopped before the job was done.\r\n"
                        "The print job was cancelled.";
    t.MsgPrintNotClosed = "The print job on\r\n%1\r\ncould not be completed: the document could not be closed after "
                          "its last page.";
    t.MsgPrintPrinterError = "The printer\r\n%1\r\nreported an error after the last page was sent to it.\r\n"
                             "The printout may be missing or incomplete.";

    t.MsgPrintNotAccepting = "The printer\r\n%1\r\ndoes not accept print jobs: %2.\r\nNothing was printed.";
    t.MsgPrintRefused = "The printer\r\n%1\r\ndid not accept the print job: %2.\r\nNothing was printed.";
    t.MsgPrintNotPrinted = "The printer\r\n%1\r\ntook the print job but did not print it: %2.";

    t.TitleDbNotChecked = "Database Not Read";
    // %3 appears twice; FillPrompt replaces every occurrence, so one argument fills both.
    t.MsgDbNotChecked = "The chemical and environment database\r\n%1\r\ncannot be read: %2.\r\n"
                        "Whether the current %3 is stored in it could not be checked.\r\n"
                        "Select OK to go on with the %3 as entered, or Cancel to return.";

    // Like MsgFaultNoValue, these fragments start with a blank so they follow the text before
    // them; 1.18E-38 is the smallest normal single-precision value, rounded.
    t.MsgFaultBelowZero = " is below zero: the feeding cycles of the food web take up more of the chemical than "
                          "the organisms remove, so no steady state can be reached.";
    t.MsgFaultSteadyState = "Please check the diet, feeding rate, growth rate and biotransformation half-life "
                            "of the organisms.";
    t.MsgFaultBelowNormal = " is too small for single-precision numbers (below 1.18E-38) to be shown exactly.";
    t.MsgFaultConcRange = "Please check the water and sediment concentrations: the results they lead to lie "
                          "outside the single-precision range.";

    t.TitlePickNotStored = "Name No Longer Stored";
    // %1 appears twice, as the word before the quoted name, and %2 is the name; MsgPickRenamed
    // adds the new name at %3.
    t.MsgPickNotStored = "The %1 \"%2\" is no longer stored: it was removed after the list of names was read.\r\n"
                         "The list now holds the names stored now; the %1 shown before is still shown.";
    t.MsgPickRenamed = "The %1 \"%2\" is no longer stored under that name: it was renamed \"%3\" after the list "
                       "of names was read.\r\n"
                       "The list now holds the names stored now; the %1 shown before is still shown.";
    // The file variant and the name variant differ only in their first line; MsgWebNewUnread and
    // MsgWebNewNameUnread differ from them only in the closing kWebGoOnNew.
    t.MsgWebFileNotChecked = std::string(kWebFileUnread) + kWebNotChecked + kWebGoOnAsEntered;
    t.MsgWebNameNotChecked = std::string(kWebNameUnread) + kWebNotChecked + kWebGoOnAsEntered;
    // Each save refusal states what Delete would remove in its case: the file, the empty folder,
    // or the entry alone. MsgWebNotSavedEntryOnly begins with kWebNameUnread; the others begin
    // with kWebFileUnread.
    t.MsgWebNotSavedUnread = std::string(kWebFileUnread) + kWebNotCompared +
                             "Delete removes its entry from the list of stored food webs and its file, which "
                             "cannot be read, so that another can be saved under its name; or save it under another "
                             "name.";
    t.MsgWebNotSavedEntryOnly = std::string(kWebNameUnread) +
                                "The food web \"%3\" was not saved: no food web can be saved under its name.\r\n"
                                "Delete removes only its entry from the list of stored food webs and touches no "
                                "file; or save it under another name.";
    t.MsgWebNotSavedEmptyFolder = std::string(kWebFileUnread) + kWebNotCompared +
                                  "Delete removes its entry from the list of stored food webs and the empty folder "
                                  "of its file's name, so that another can be saved under its name; or save it under "
                                  "another name.";
    t.MsgWebNotSavedFolderKept = std::string(kWebFileUnread) + kWebNotCompared +
                                 "Delete removes only its entry from the list of stored food webs and leaves the "
                                 "folder and what it holds as they are; or save it under another name.";
    // The delete questions follow the save refusals case by case. MsgWebDeleteEntryOnly writes its
    // second line out in place of kWebNotShown, because it speaks of the library rather than a
    // file.
    t.MsgWebDeleteFolderKept = std::string(kWebFileUnread) + kWebNotShown +
                               "Select OK to delete it all the same, which removes only its entry from the list of "
                               "stored food webs and leaves the folder and what it holds as they are, or Cancel to "
                               "return.";
    // %3, the stored name, appears three times, and the same argument fills each occurrence.
    t.MsgWebRenameUnread = std::string(kWebFileUnread) +
                           "A food web \"%3\" is stored, but nothing of it can be compared with the food web shown.\r\n"
                           "Select OK to save the food web shown under the name \"%3\" in its place, or Cancel to "
                           "return.";
    t.MsgWebDeleteUnread = std::string(kWebFileUnread) + kWebNotShown +
                           "Select OK to delete it all the same, which removes its entry from the list of stored food "
                           "webs and its file, or Cancel to return.";
    t.MsgWebDeleteEmptyFolder = std::string(kWebFileUnread) + kWebNotShown +
                                "Select OK to delete it all the same, which removes its entry from the list of "
                                "stored food webs and the empty folder of its file's name, or Cancel to return.";
    t.MsgWebDeleteEntryOnly = std::string(kWebNameUnread) +
                              "Nothing of it can be shown: the values shown are not read from the library.\r\n"
                              "Select OK to delete it all the same, which removes only its entry from the list of "
                              "stored food webs and touches no file, or Cancel to return.";
    t.MsgWebNewUnread = std::string(kWebFileUnread) + kWebNotChecked + kWebGoOnNew;
    t.MsgWebNewNameUnread = std::string(kWebNameUnread) + kWebNotChecked + kWebGoOnNew;
    // A reason clause with its own %1, the file.
    t.MsgWebReadableMeanwhile = "its file\r\n%1\r\ncan be read now, and its stored values are shown before Delete "
                                "goes on";
    t.TitleWebValuesNotKept = "Typed Values Not Kept";
    // %1 is the web's name, %2 its number of organisms, and %3 the list of values, each line in
    // the form of MsgWebOrgValueNotKept or MsgWebDietValueNotKept.
    t.MsgWebValuesNotKept = "The stored food web \"%1\" can be read now and is shown. It has %2 organisms and no "
                            "place for these values typed after its name, which are not kept:\r\n%3";
    t.MsgWebOrgValueNotKept = "Organism %1, %2: \"%3\"";
    t.MsgWebDietValueNotKept = "Feeding Matrix, Org. %1 in the diet of Org. %2: \"%3\"";
    t.MsgReportFileKept = "A file already stored under that name was left as it was.";
    t.MsgPrintFileKept = "A file of that name was left as it was.";
    // MsgNameIsDefault, MsgDefaultProtected and MsgDbRenamedDefault all put the word for the kind
    // of item at %1 and the default's name at %2, so one argument list serves all three;
    // MsgNameIsDefault adds the refused name at %3.
    t.MsgNameIsDefault = "The name \"%3\" is that of the default %1 \"%2\", which cannot be saved over.\r\n"
                         "Please enter another name.";
    t.MsgDefaultProtected = "\"%2\" is the default %1, which cannot be saved over or deleted";
}

// Copies text and replaces each %1 to %9 with the argument at that position (the first argument
// for %1), in one pass, so inserted text is never searched for placeholders. Example: "a %2 b %1"
// with {"x", "y"} gives "a y b x", and an argument that holds "%1" comes out as "%1".
std::string FillPrompt(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A % followed by anything other than 1 to 9, or standing last, is copied as it is, so
        // "%0", "%%" and "100%" pass unchanged. Only one digit is read: "%12" becomes the first
        // argument followed by "2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto k = static_cast<size_t>(text[i + 1] - '1');
            // A placeholder beyond the arguments given stays in the output: "%3" with two
            // arguments remains "%3".
            if (k < args.size()) {
                out += *(args.begin() + k);
                // This skips the digit; the loop's own ++i then skips the %.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace trophnet
