// The termination dialog of a life policy: cancellation, surrender or withdrawal with its date, the
// amount paid back and a reason, and the undo of a termination. Opened modally by the life policy
// form for the policy in Vars().PolicyIdIns (its number in EditedInsNo, its issue date in
// EditedIssueDate); answers through VoidStatusChanged, VoidAccepted and the Void... values.
#pragma once

#include "ui/amountbox.h"
#include "ui/datebox.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrm_BazKharid : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_BazKharid(QWidget *parent = nullptr);

    QComboBox *txt_Void_Type = nullptr;
    QLabel *lbl_Void_Type = nullptr;
    DateBox *txt_Void_Date = nullptr;
    QLabel *lbl_Void_Date = nullptr;
    AmountBox *txt_Return_Value = nullptr;
    QLabel *lbl_Return_Value = nullptr;
    QComboBox *txt_Void_Reasone = nullptr;
    QLabel *lbl_Void_Reasone = nullptr;
    QPushButton *cmd_Accept = nullptr;
    QPushButton *cmd_Cancel = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *CMD_Ebtal = nullptr;

    // The commands, as the buttons run them.
    void save();
    void undo();

private:
    void showState();
    void typeChosen(int index);
    void showUndo(int type);

    int m_idIns = 0;
    QString m_insNo;
    QString m_issueDate;
};
