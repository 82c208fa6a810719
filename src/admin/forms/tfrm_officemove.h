// The administrator's window for moving an office between its data file and a server: the
// server's address, the file, the direction, and after the move the checks of every table.
#pragma once

#include "common/serverconnection.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Tfrm_OfficeMove : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_OfficeMove(QWidget *parent = nullptr);

    QRadioButton *opt_ToServer = nullptr; // from the file into an empty server database
    QRadioButton *opt_ToFile = nullptr;   // from the server into a new file
    QLineEdit *txt_Host = nullptr;
    QLineEdit *txt_Port = nullptr;
    QLineEdit *txt_Database = nullptr;
    QLineEdit *txt_User = nullptr;
    QLineEdit *txt_Password = nullptr;
    QLineEdit *txt_File = nullptr;
    QPushButton *cmd_File = nullptr;
    QPlainTextEdit *txt_Report = nullptr; // the checks of the last move
    QPushButton *cmd_Move = nullptr;
    QPushButton *cmd_Close = nullptr;

    // The address as typed; nothing, with the Persian message shown and the box in focus, when a
    // box is empty or the port is no port.
    std::optional<ServerAddress> typedAddress();
    // Runs the move as the button does; true when it was made and every table agreed.
    bool move();

private:
    void chooseFile();
    void directionChanged();
};
