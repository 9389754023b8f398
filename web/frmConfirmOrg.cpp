/*
 * Shows read-only the food web about to be added, changed or deleted, and on OK carries that
 * operation out through the food web window's library. The constructor builds every widget for
 * nine organisms once. load then picks the title and texts from the state's DbOperation, fills the
 * labels from the state's web and the window's count text, and hides tabs and cells beyond N. OK
 * wraps the library, the window, premise_ and the shown name in a WebConfirm and hands it to
 * RunConfirmOK, whose result decides whether the dialog closes. load and OK read premise_ and
 * noNumberWords_ as they stand when called.
 */
#include "frmConfirmOrg.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/FieldTests.h"
#include "core/FormatValue.h"
#include "core/LibraryProtocol.h"
#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "platform/Platform.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

// A boxed label filled with the palette's Base colour so it looks like an entry box; plain text so
// a name containing markup characters shows literally.
QLabel* ValueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setTextFormat(Qt::PlainText);  // names show as typed
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    l->setPalette(p);
    return l;
}

// A diet cell's words, shown whole as a name is. The rows of the matrix
// overlap at their borders: the row below a cell that grows (its cells and
// head, which start in the cell's lower half) moves down with what stands
// below it, so that nothing runs into it.
void ShowCellWords(QLabel* cell, const QString& words)
{
    // Midpoint and lower edge are taken before ShowName may resize the cell.
    const int top = cell->y() + cell->height() / 2;
    const int bottom = cell->y() + cell->height();
    platform::ShowName(cell, words);
    // How far the lower edge moved: a cell at y 100, 19 px high, that grows to 40 px gives 21.
    // Nothing moves when the cell kept or lost height.
    const int by = cell->y() + cell->height() - bottom;
    if (by <= 0)
        return;
    // Only siblings whose top lies strictly between the cell's midpoint and its old lower edge are
    // pushed down by that amount; widgets further down stay where they are.
    for (QObject* child : cell->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w != cell && w->y() > top && w->y() < bottom)
            w->move(w->x(), w->y() + by);
}

// The defaults with three captions reworded for this dialog.
OrgCaptions ConfirmCaptions()
{
    OrgCaptions c;
    c.lipid = "Lipid Volume Fraction for Species";
    c.halfLife = "Biotransformation Half-life in Organism";
    c.gutHeading = "Gut Absorption Efficiency";
    return c;
}

struct OperationTexts {
    const char* title;
    const char* button;
    const char* first;
    const char* second;
};

// Title, OK caption and the two message lines by operation. Any value other than the three
// database operations gets the texts for a deletion from the current simulation, which end without
// line breaks.
OperationTexts TextsFor(int32_t op)
{
    switch (op) {
    case DbAdd:
        return {"Add Food Web", "Add", "The following addition will be made to your Trophnet database\r\n",
                "Please check your entries then select \"Add\" to continue of \"Cancel\".\r\n"};
    case DbDelete:
        return {"Delete Food Web", "Delete", "The Following Deletion will be made from your Trophnet database\r\n",
                "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\r\n"};
    case DbChange:
        return {"Change Food Web", "Change", "The following change will be made to you Trophnet database\r\n",
                "Please check your entries and then select \"Change\" to continue or \"Cancel\".\r\n"};
    default:
        return {"Delete Food Web", "Delete", "The following deletion will be made from the current simulation",
                "Please check your entries and then select \"Delete\" to continue or \"Cancel\"."};
    }
}

}  // namespace

frmConfirmOrg::frmConfirmOrg(WebWindow& window, QWidget* parent)
    : platform::VbDialog(parent), window_(window), library_(*window.library())
{
    setObjectName(QStringLiteral("frmConfirmOrg"));
    setFont(platform::DialogFont());
    setTwipsSize(9000, 7680);

    Image1 = platform::NamedWidget<QLabel>(this, QStringLiteral("Image1"), 240, 420, 480, 480);
    lblMsg = platform::NamedWidget<QLabel>(this, QStringLiteral("lblMsg"), 960, 390, 7800, 285);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg2 = platform::NamedWidget<QLabel>(this, QStringLiteral("lblMsg2"), 960, 690, 7800, 285);
    lblMsg2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label13 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label13"), 240, 1110, 1500, 255);
    lblWebName = ValueLabel(this, QStringLiteral("lblWebName"));
    lblWebName->setGeometry(platform::TwipsRect(1800, 1080, 3300, 300));
    Label12 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label12"), 5400, 1110, 1800, 255);
    lblOrgCount = ValueLabel(this, QStringLiteral("lblOrgCount"));
    lblOrgCount->setGeometry(platform::TwipsRect(7260, 1080, 900, 300));

    SSTab1 = platform::NamedWidget<platform::TabControl>(this, QStringLiteral("SSTab1"), 120, 1560, 8775, 4935);
    // Fixed at five tabs per row whatever N is.
    SSTab1->setTabsPerRow(5);
    QWidget* matrixPage = SSTab1->addTab(TabCaption(0, false));
    heads = BuildMatrixHeads(matrixPage);
    // All 81 cells are made once: lblOrg[row][i] is prey row `row` in predator column i + 1, named
    // with row + 1 and then i.
    for (int row = 0; row < kMaxOrgs; ++row)
        for (int i = 0; i < kMaxOrgs; ++i) {
            QLabel* l = ValueLabel(matrixPage, QStringLiteral("lblOrg%1_%2").arg(row + 1).arg(i));
            l->setGeometry(CellRect(i + 1, row));
            lblOrg[static_cast<size_t>(row)][static_cast<size_t>(i)] = l;
        }
    const OrgCaptions captions = ConfirmCaptions();
    for (int j = 0; j < kMaxOrgs; ++j) {
        QWidget* page = SSTab1->addTab(TabCaption(j + 1, false));
        const size_t u = static_cast<size_t>(j);
        // Names the label for page j (lblOrgVol_4 for j = 4), stores it at index j of its field's
        // array and returns it, so the braced list fills BuildOrgPage's eleven slots in its order.
        auto make = [&](Labels& arr, const char* name) {
            arr[u] = ValueLabel(page, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(j));
            return arr[u];
        };
        orgFrames[u] = BuildOrgPage(page, captions,
                                    {make(lblOrgName, "lblOrgName"), make(lblOrgVol, "lblOrgVol"),
                                     make(lblLipFrac, "lblLipFrac"), make(lblMetHalf, "lblMetHalf"),
                                     make(lblDigestFac, "lblDigestFac"), make(lblGrowRt, "lblGrowRt"),
                                     make(lblFeedRt, "lblFeedRt"), make(lblRespWatSed, "lblRespWatSed"),
                                     make(lblRespSedWat, "lblRespSedWat"), make(lblGutWat, "lblGutWat"),
                                     make(lblGutOrg, "lblGutOrg")},
                                    nullptr, j);
        // Captions and unit labels start empty; load fills them only on the pages within N.
        for (QLabel* c : orgFrames[u].captions)
            c->clear();
        orgFrames[u].Label18->clear();
        orgFrames[u].Label19->clear();
    }

    cmdOK = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdOK"), 4680, 6720, 1335, 450);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdCancel"), 6120, 6720, 1335, 450,
                                                   QStringLiteral("&Cancel"));
    cmdHelp = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdHelp"), 7560, 6720, 1335, 450,
                                                 QStringLiteral("&Help"));

    connect(cmdOK, &QPushButton::clicked, this, &frmConfirmOrg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConfirmOrg::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmConfirmOrg::cmdHelp_Click);
}

void frmConfirmOrg::load()
{
    platform::VbDialog::load();
    SimulationState& s = TheState();
    // The operation chooses the OK caption and texts, so one dialog serves add, change and delete.
    const OperationTexts t = TextsFor(s.Edit.DbOperation);
    cmdOK->setText(QString::fromUtf8(t.button));
    lblMsg->setText(platform::DisplayText(t.first));
    lblMsg2->setText(platform::DisplayText(t.second));
    lblTitle = addTitleStrip(QString::fromUtf8(t.title), 9000, 9.75);
    QPalette strip = lblTitle->palette();
    strip.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    lblTitle->setPalette(strip);

    Image1->setPixmap(platform::LoadPicture(QStringLiteral("Images/W95Info.ico")).scaled(
        Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label13->setText(QStringLiteral("Food Web Name"));
    Label12->setText(QStringLiteral("Number of Organisms"));
    // The name comes from the simulation's web, but the count from the window's count box text.
    platform::ShowName(lblWebName, QString::fromStdString(s.Web.WebName));
    const std::string countText = window_.orgCountText();
    lblOrgCount->setText(QString::fromStdString(countText));
    // Overwrites Web.OrgCount with the parse of the shown text before n is read below, so the
    // pages and cells shown follow the window's count box.
    StoreShownCount();

    for (int j = 0; j < kMaxOrgs; ++j) {
        heads.dietper1[static_cast<size_t>(j)]->setText(QStringLiteral("Org. %1").arg(j + 1));
        heads.dietper2[static_cast<size_t>(j)]->setText(QStringLiteral("Org. %1").arg(j + 1));
    }
    heads.Label17->setText(QStringLiteral("Predator"));
    heads.Label16->setText(QStringLiteral("Prey as Fraction of Predator Diet"));

    const OrgCaptions c = ConfirmCaptions();
    const std::array<const char*, 11> captions = {c.name,    c.volume, c.lipid,    c.halfLife, c.digestion, c.growth,
                                                  c.feeding, "Water",  "Sediment", "Water",    "Lipid"};
    const WebInput& w = s.Web;
    // The labels of the numeric organism fields, in field order from
    // OrgVol on, and the simulation's values they show.
    const std::array<Labels*, kOrgFieldCount - 1> fieldLabels = {
        &lblOrgVol,   &lblLipFrac,   &lblMetHalf,    &lblDigestFac, &lblGrowRt,
        &lblFeedRt,   &lblRespWatSed, &lblRespSedWat, &lblGutWat,   &lblGutOrg};
    const std::array<const OrgArray*, kOrgFieldCount - 1> fieldValues = {
        &w.OrgVol, &w.LipFrac, &w.MetHalf, &w.DigestFac, &w.GrowRt,
        &w.FeedRt, &w.RespWSed, &w.RespSedW, &w.GutW, &w.GutOrg};
    // What a box holds in words where it holds no number: on an organism's
    // page shown whole as a name is, since a typed text may be of any
    // length.
    auto show = [](QLabel* label, float value, const std::string& words, std::vector<platform::NameInLabel>* whole) {
        // Empty words mean the box held a number, which is formatted and set directly; otherwise
        // the words are shown, gathered for ShowNames on an organism page or through ShowCellWords
        // in a diet cell.
        const QString text = QString::fromStdString(words.empty() ? FormatValue(value) : words);
        if (words.empty())
            label->setText(text);
        else if (whole)
            whole->push_back({label, text});
        else
            ShowCellWords(label, text);
    };
    // ClampOrgCount bounds the count before it indexes the nine-element arrays.
    const int n = ClampOrgCount(s.Web.OrgCount);
    // Only pages 0 to n - 1 get captions and values; later pages keep their cleared captions and
    // are hidden below.
    for (int i = 0; i < n; ++i) {
        const size_t u = static_cast<size_t>(i);
        OrgPageFrame& f = orgFrames[u];
        for (size_t k = 0; k < captions.size(); ++k)
            f.captions[k]->setText(QString::fromUtf8(captions[k]));
        f.Label15->setText(QString::fromUtf8(c.respHeading));
        f.Label14->setText(QString::fromUtf8(c.gutHeading));
        f.Label18->setText(platform::UnitCaption("cm{3}"));
        f.Label19->setText(QStringLiteral("d"));
        // Each on a page of its own.
        std::vector<platform::NameInLabel> pageWhole{{lblOrgName[u], QString::fromStdString(w.OrgName[u])}};
        for (size_t v = 0; v < fieldLabels.size(); ++v)
            show((*fieldLabels[v])[u], (*fieldValues[v])[u], noNumberWords_.at(static_cast<OrgField>(v + 1), i),
                 &pageWhole);
        platform::ShowNames(pageWhole);
        // Column i takes all nine prey rows from DietMatrix at Cell(k, i); rows k of n or more
        // pass no words and so show the formatted number, in labels that ShowMatrixLabels hides.
        // Columns of n or more are not filled.
        for (int k = 0; k < kMaxOrgs; ++k)
            show(lblOrg[static_cast<size_t>(k)][u], w.DietMatrix[static_cast<size_t>(Cell(k, i))],
                 k < n ? noNumberWords_.diet(k, i) : std::string(), nullptr);
    }
    ShowMatrixLabels();

    // The matrix tab is always visible; organism tab k shows when k <= n.
    for (int k = 1; k < SSTab1->count(); ++k)
        SSTab1->setTabVisible(k, k <= n);
    SSTab1->setCurrentIndex(0);
}

void frmConfirmOrg::StoreShownCount()
{
    // The simulation gets the raw parse of the shown count, the library's buffer the clamped
    // count.
    const uint8_t shown = CountFromText(lblOrgCount->text().toStdString());
    TheState().Web.OrgCount = shown;
    library_.buffers().FormOrgCount = static_cast<uint8_t>(ClampOrgCount(shown));
}

void frmConfirmOrg::ShowMatrixLabels()
{
    // Parses the label text again, so cell visibility follows what lblOrgCount shows.
    const int n = ClampOrgCount(CountFromText(lblOrgCount->text().toStdString()));
    for (int row = 0; row < kMaxOrgs; ++row)
        for (int i = 0; i < kMaxOrgs; ++i)
            lblOrg[static_cast<size_t>(row)][static_cast<size_t>(i)]->setVisible(row < n && i < n);
    ShowHeads(heads, n);
}

namespace {

// The food web confirmation as the confirmation's OK asks it: the food web
// window's library, the dialog's name label.
class WebConfirm : public ConfirmPerforming {
public:
    // Binds the library's four operations to the name shown in lblWebName rather than to
    // Web.WebName.
    WebConfirm(WebLibrary& library, WebWindow& window, const Premise& premise, std::string name)
        : library_(library), window_(window), premise_(premise), name_(std::move(name))
    {
    }
    Premise premise() const override { return premise_; }
    std::string shownName() const override { return name_; }
    LibraryOutcome add(const Premise& premise) override { return library_.addWeb(name_, premise); }
    LibraryOutcome change(const Premise& premise) override { return library_.changeWeb(name_, premise); }
    LibraryOutcome remove(const Premise& premise) override { return library_.deleteWeb(name_, premise); }
    LibraryOutcome recheck(const Premise& premise) override { return library_.stillStored(name_, premise); }
    bool askRestore() override
    {
        const MessageTable& m = TheState().Msg;
        // True only when the user chooses OK.
        return platform::ShowMessage(m.MsgRestoreOriginal, platform::StyleOkCancel, m.TitleRestoreOriginal) ==
               platform::MsgOK;
    }
    void tell(const LibraryOutcome& outcome) override
    {
        platform::ShowMessage(outcome.message, TheState().Msg.MsgStyleWarn, outcome.title);
    }
    void refillNames() override
    {
        // On failure the user is told with the outcome's message and title; names_ stays as
        // refreshCombo left it.
        const LibraryOutcome listed = library_.refreshCombo(names_);
        if (!listed.ok())
            tell(listed);
    }
    // An empty string when the list is empty.
    std::string firstListedName() const override { return names_.empty() ? std::string() : names_.front(); }
    // Hands the window names_ as it stands, which stays empty until refillNames has filled it,
    // together with the name to put in its name box.
    void selectName(const std::string& name) override { window_.refillNames(names_, name); }

private:
    WebLibrary& library_;
    WebWindow& window_;
    Premise premise_;
    std::string name_;
    std::vector<std::string> names_;
};

}  // namespace

void frmConfirmOrg::cmdOK_Click()
{
    WebConfirm confirming(library_, window_, premise_, platform::ShownName(lblWebName).toStdString());
    const int result = RunConfirmOK(confirming, TheState());
    // kDialogStaysOpen keeps the dialog open; any other result closes it with that code.
    if (result != kDialogStaysOpen)
        unload(result);
}

// Closes with Rejected and performs no operation.
void frmConfirmOrg::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmConfirmOrg::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QStringLiteral("Help - Confirm Food Web Change"), helpfile::kDbOps);
}

}  // namespace trophnet
