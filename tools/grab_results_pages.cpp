// Pictures of the food web results window's pages 2 to 6 at two and at
// nine organisms, in every view their option buttons choose, to be looked
// at after a change of a page's layout; nothing is checked here (the
// pages' tests are tst_frmresultspages and tst_wholetext).
//
//   trophnet_grab_results_pages <folder>   (offscreen unless QT_QPA_PLATFORM says otherwise)
//
// Writes results_N<organisms>_<page and view>.png into the folder and
// names each file; exits 1 when a view or a file cannot be made.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRadioButton>

#include <cstdio>
#include <memory>
#include <string>

#include "core/AtomicFile.h"
#include "core/SimulationState.h"
#include "display/frmResults.h"
#include "platform/Platform.h"
#include "tests/common/ResultsStates.h"
#include "platform/TabControl.h"

namespace {

using namespace trophnet;

struct Shot {
    int page;
    const char* click;  // the option button clicked first, if any
    const char* name;
};

const Shot kShots[] = {
    {2, nullptr, "p2_zvalues"},
    {3, nullptr, "p3_rate_uptake_h"},
    {3, "optRate_3", "p3_rate_removal_d"},
    {4, nullptr, "p4_dval_uptake"},
    {4, "optDVal_1", "p4_dval_removal"},
    {4, "optDVal_2", "p4_dval_species"},
    {5, nullptr, "p5_flux_uptake_mol"},
    {5, "optFlux_3", "p5_flux_removal_ug"},
    {5, "optFlux_5", "p5_flux_species_ug"},
    {6, nullptr, "p6_webmatrix"},
    {6, "optCheck_1", "p6_exposure"},
    {6, "optCheck_2", "p6_masscheck"},
};

bool Save(QWidget& w, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !w.grab().toImage().save(&buffer, "PNG")) {
        std::fprintf(stderr, "%s: the picture cannot be made\n", qPrintable(path));
        return false;
    }
    const WriteResult r = WriteFileAtomically(path.toStdString(), std::string(png.constData(), size_t(png.size())));
    if (!r.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), r.error.c_str());
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool GrabAll(const QString& folder, int organisms)
{
    ResetState();
    InitGlobals();
    if (!resultsstates::FillComputed(TheState(), organisms)) {
        std::fprintf(stderr, "the %d-organism web has no defined result\n", organisms);
        return false;
    }
    auto w = std::make_unique<frmResults>();
    w->load();
    w->show();
    bool ok = true;
    for (const Shot& s : kShots) {
        w->TabResult->tabButton(s.page)->click();
        if (s.click) {
            auto* b = w->findChild<QRadioButton*>(QLatin1String(s.click));
            if (!b) {
                std::fprintf(stderr, "no button %s\n", s.click);
                ok = false;
                continue;
            }
            b->click();
        }
        ok = Save(*w, QStringLiteral("%1/results_N%2_%3.png").arg(folder).arg(organisms).arg(QLatin1String(s.name))) &&
             ok;
    }
    w->unload();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: the folder cannot be made\n", argv[1]);
        return 1;
    }
    platform::InstallFontSubstitutions();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    bool ok = true;
    for (int organisms : {2, 9})
        ok = GrabAll(folder, organisms) && ok;
    return ok ? 0 : 1;
}
