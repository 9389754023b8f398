// One library operation of one copy of the program, for the tests that
// start several copies at once on one program folder: the operation goes
// through the same library code as the windows' confirmations.
//
//   library_race FOLDER [--wait] OPERATION ARGUMENTS...
//
//   web-add NAMES COUNT [unlisted]   add a web of COUNT organisms
//   web-change NAMES COUNT [listed]  replace the stored web
//   web-delete NAMES [listed]        delete the web
//   chem-add NAMES MOLMASS [unstored]  add a chemical
//   hold                            hold the food web library's lock until
//                                   the standard input closes
//
// NAMES is one name or several separated by commas, written one after the
// other (a copy that stores several webs in a row meets the other copies'
// writes more often than one that stores one).
// "unlisted", "listed" and "unstored" give the write what a window would
// have decided on (the lookup did not find the name, or found it). With
// --wait the operation starts once a line has come on the standard input,
// so that a test can start all copies at one moment.
//
// Exit code: 0 done, 3 the library changed since the decision (nothing
// written), 4 the library was busy, 1 any other refusal, 2 a wrong call.
// The refusal's message goes to the standard output.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "chemenv/ChemEnvDb.h"
#include "chemenv/DefaultBusyTimeout.h"
#include "core/FolderLock.h"
#include "core/SimulationState.h"
#include "tests/common/WebRecords.h"
#include "web/WebLibrary.h"

using namespace trophnet;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: library_race FOLDER [--wait] OPERATION ARGUMENTS...\n");
    return 2;
}

int Report(const LibraryOutcome& f)
{
    std::printf("%s\n", f.message.c_str());
    switch (f.kind) {
    case LibraryOutcome::Kind::NameStored:
    case LibraryOutcome::Kind::NotStored:
    case LibraryOutcome::Kind::Changed:
        return 3;
    case LibraryOutcome::Kind::Busy:
        return 4;
    case LibraryOutcome::Kind::Ok:  // a failure is never Ok
    case LibraryOutcome::Kind::ReadOnly:
    case LibraryOutcome::Kind::BadValue:
    case LibraryOutcome::Kind::Unavailable:
    case LibraryOutcome::Kind::Failed:
        break;
    }
    return 1;
}

// A web whose organisms carry the web's name, so that the file tells
// which copy wrote it.
WebInput WebOf(const std::string& name, int count)
{
    WebInput w = webrecords::PlainWeb(count, 0.5f, 1E+11f, "O");
    w.WebName = name;
    w.DietMatrix[static_cast<size_t>(Cell(0, 1))] = 1.0f;
    w.OrgName[0] = name.substr(0, 16);
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return Usage();
    SetProgramFolder(args[0]);
    InitGlobals();
    // A copy in a race waits as long as the others take: the races test
    // what ends up stored, not how fast a loaded machine writes. The busy
    // cases hold the lock in a copy of their own and wait briefly in the test.
    const FolderLockWaitForTests lockWait(60000);
    const DefaultBusyTimeoutForTests busyWait(60000);
    size_t at = 1;
    if (args[at] == "--wait") {
        std::string go;
        std::getline(std::cin, go);
        ++at;
    }
    if (at >= args.size())
        return Usage();
    const std::string op = args[at];
    auto arg = [&](size_t i) { return at + i < args.size() ? args[at + i] : std::string(); };

    if (op == "hold") {
        const FolderLock lock(WebLibrary(ProgramFolder()).dataFolder(), 0);
        if (!lock.held()) {
            std::printf("not held: %s\n", lock.error().c_str());
            return 4;
        }
        std::printf("held\n");
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    std::vector<std::string> names;
    {
        std::string name;
        for (char c : arg(1) + ",") {
            if (c != ',') {
                name += c;
            } else if (!name.empty()) {
                names.push_back(name);
                name.clear();
            }
        }
    }
    if (names.empty())
        return Usage();
    int code = 0;
    for (const std::string& name : names) {
        WebLibrary library(ProgramFolder());
        int result = 0;
        if (op == "web-add" || op == "web-change") {
            const int count = std::atoi(arg(2).c_str());
            if (count < 2 || count > 9)
                return Usage();
            TheState().Web = WebOf(name, count);
            const LibraryOutcome done =
                op == "web-add" ? library.addWeb(name, arg(3) == "unlisted" ? Premise::unstored() : Premise::any())
                                : library.changeWeb(name, arg(3) == "listed" ? Premise::stored() : Premise::any());
            result = done.ok() ? 0 : Report(done);
        } else if (op == "web-delete") {
            const LibraryOutcome done =
                library.deleteWeb(name, arg(2) == "listed" ? Premise::stored() : Premise::any());
            result = done.ok() ? 0 : Report(done);
        } else if (op == "chem-add") {
            if (arg(2).empty())
                return Usage();
            ChemEnvDb db(TheState().Text.DbPath);
            const Premise premise = arg(3) == "unstored" ? Premise::unstored() : Premise::any();
            const LibraryOutcome s = db.add(DbTable::Chem, name, {arg(2), "1", "2"}, premise);
            if (!s.ok()) {
                std::printf("%s\n", s.message.c_str());
                result = s.libraryChanged() ? 3 : s.kind == LibraryOutcome::Kind::Busy ? 4 : 1;
            }
        } else {
            return Usage();
        }
        if (code == 0)
            code = result;
    }
    return code;
}
