// New Environment: collects a whole environment and puts it into the
// environment dialog.
#pragma once

#include "chemenv/LibraryEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

// Every widget pointer below stays null until the constructor has run, since the constructor
// builds each one.
class frmNewEnv : public LibraryNewItem {
    Q_OBJECT
public:
    explicit frmNewEnv(LibraryEditor& editor);

    QLabel* lblTitle = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtEnviroprop0 = nullptr;
    // Frame2, Frame1 and txtEnviroProp1 to 6 come from BuildEnvFrames and are copied here; the
    // other widgets are made directly in the constructor.
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtEnviroProp1 = nullptr;
    QLineEdit* txtEnviroProp2 = nullptr;
    QLineEdit* txtEnviroProp3 = nullptr;
    QLineEdit* txtEnviroProp4 = nullptr;
    QLineEdit* txtEnviroProp5 = nullptr;
    QLineEdit* txtEnviroProp6 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};

}  // namespace trophnet
