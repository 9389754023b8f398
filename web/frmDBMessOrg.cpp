#include "frmDBMessOrg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/LibraryProtocol.h"
#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "web/WebLibrary.h"
#include "web/frmConfirmOrg.h"

namespace trophnet {

frmDBMessOrg::frmDBMessOrg(WebWindow& window, QWidget* parent)
    : platform::VbDialog(parent),
      window_(window),
      ownLibrary_(window.library() ? nullptr : std::make_unique<WebLibrary>(ProgramFolder())),
      library_(window.library() ? *window.library() : *ownLibrary_)
{
    setObjectName(QStringLiteral("frmDBMessOrg"));
    setFont(platform::DialogFont());
    setTwipsSize(5400, 4155);
    lblTitle = addTitleStrip(QStringLiteral("Food Web Database Message"), 5400, 9.75);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(platform::TwipsRect(120, 360, 5160, 720));

    fraSave = new QGroupBox(this);
    fraSave->setObjectName(QStringLiteral("fraSave"));
    fraSave->setGeometry(platform::TwipsRect(120, 1140, 5160, 2220));
    optSave[0] = new QRadioButton(fraSave);
    optSave[0]->setObjectName(QStringLiteral("optSave(0)"));
    optSave[0]->setGeometry(platform::TwipsRect(120, 180, 4900, 285));
    lblOptSave = new QLabel(fraSave);
    lblOptSave->setObjectName(QStringLiteral("lblOptSave"));
    lblOptSave->setTextFormat(Qt::PlainText);  // holds the web's name
    lblOptSave->setGeometry(platform::TwipsRect(420, 480, 4600, 285));
    optSave[1] = new QRadioButton(fraSave);
    optSave[1]->setObjectName(QStringLiteral("optSave(1)"));
    optSave[1]->setGeometry(platform::TwipsRect(120, 900, 4900, 285));
    lblNewNmPrompt = new QLabel(QStringLiteral("New Name"), fraSave);
    lblNewNmPrompt->setObjectName(QStringLiteral("lblNewNmPrompt"));
    lblNewNmPrompt->setGeometry(platform::TwipsRect(420, 1380, 1000, 285));
    txtNewNm = new QLineEdit(fraSave);
    txtNewNm->setObjectName(QStringLiteral("txtNewNm"));
    txtNewNm->setGeometry(platform::TwipsRect(1440, 1350, 3480, 315));

    cmdOK = new QPushButton(QStringLiteral("O&K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::TwipsRect(600, 3540, 1200, 420));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(platform::TwipsRect(2100, 3540, 1200, 420));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setGeometry(platform::TwipsRect(3600, 3540, 1200, 420));
    // No default and no cancel button: Enter and Escape do nothing here.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(txtNewNm, &QLineEdit::textChanged, this, [this] { platform::RestoreFieldColour(txtNewNm); });
    connect(cmdOK, &QPushButton::clicked, this, &frmDBMessOrg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBMessOrg::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDBMessOrg::cmdHelp_Click);
}

void frmDBMessOrg::load()
{
    platform::VbDialog::load();
    platform::HourglassGuard hourglass;
    const std::string breakLine = "\n\r";
    Label2->setText(platform::DisplayText(std::string("The Food Web you have selected to save is in the") + breakLine +
                                          "Database, however one or more of the " + breakLine +
                                          "Food Web properties differ from those in the Database."));
    optSave[0]->setText(QStringLiteral("CHANGE the properties of "));
    lblOptSave->setText(QString::fromStdString(window_.webNameText() + " in the database."));
    optSave[1]->setText(QStringLiteral("RENAME this Food Web and add to the database."));
    optSave[1]->setChecked(true);
}

void frmDBMessOrg::markNewName()
{
    QPalette p = txtNewNm->palette();
    p.setColor(QPalette::Base, platform::VbColor(platform::ErrorHighlightColor));
    txtNewNm->setPalette(p);
}

int frmDBMessOrg::openConfirmation(const Premise& premise)
{
    frmConfirmOrg d(window_, this);
    d.setPremise(premise);
    d.load();
    return platform::RunModal(&d);
}

namespace {

// The food web dialog as the name-conflict routine asks it.
class WebConflict : public ConflictChoosing {
public:
    WebConflict(frmDBMessOrg& dialog, WebWindow& window, const std::function<int(const Premise&)>& confirm,
                const std::function<void()>& mark)
        : dialog_(dialog), window_(window), confirm_(confirm), mark_(mark)
    {
    }
    bool changeChosen() const override { return dialog_.optSave[0]->isChecked(); }
    std::string newName() const override { return dialog_.txtNewNm->text().toStdString(); }
    void markNewName() override { mark_(); }
    void focusNewName() override { dialog_.txtNewNm->setFocus(Qt::OtherFocusReason); }
    void tellIncomplete() override
    {
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgIncomplete, m.MsgStyleWarn, m.TitleIncomplete);
    }
    Lookup lookUpNewName(const std::string& name) override
    {
        const LibraryOutcome looked = dialog_.library().searchFile(name);
        if (!looked.ok()) {
            // The add would rewrite a list it could not read.
            platform::ShowMessage(looked.message, TheState().Msg.MsgStyleWarn, looked.title);
            return Lookup::Unreadable;
        }
        return TheState().Edit.RecordFound != kFalse ? Lookup::Found : Lookup::NotFound;
    }
    bool askNewValues() override
    {
        const MessageTable& m = TheState().Msg;
        return platform::ShowMessage(m.MsgCurWebDiffers, m.MsgStyleAsk, m.TitleNewValues) == platform::MsgOK;
    }
    void takeNewName(const std::string& name) override { TheState().Web.WebName = name; }
    std::string shownItem() const override { return dialog_.shownItem(); }
    int openConfirm(const Premise& premise) override { return confirm_(premise); }
    void relistNames() override { window_.relistNames(); }

private:
    frmDBMessOrg& dialog_;
    WebWindow& window_;
    std::function<int(const Premise&)> confirm_;
    std::function<void()> mark_;
};

}  // namespace

void frmDBMessOrg::cmdOK_Click()
{
    WebConflict choosing(*this, window_, [this](const Premise& premise) { return openConfirmation(premise); },
                         [this] { markNewName(); });
    const int result = RunConflictOK(choosing, TheState());
    if (result != kDialogStaysOpen)
        unload(result);
}

void frmDBMessOrg::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmDBMessOrg::cmdHelp_Click()
{
    QPalette p = lblTitle->palette();
    p.setColor(QPalette::Window, platform::VbColor(platform::HelpStripColor));
    lblTitle->setPalette(p);
    cmdOK->setFocus(Qt::OtherFocusReason);
    trophnet::ShowHelpTopic(QStringLiteral("Help - Database Message (Save)"), helpfile::kDbMessageSave);
}

}  // namespace trophnet
