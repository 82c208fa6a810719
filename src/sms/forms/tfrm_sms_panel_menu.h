// The SMS hub of the main window (a tab page): opens the customer, welcome, birthday and marketer
// messages, the single-number form and the template editor, reads the account credit and opens
// the web panel's pages.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SmsCreditRunner;

class Tfrm_SMS_Panel_Menu : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_SMS_Panel_Menu(QWidget *parent = nullptr);
    SmsCreditRunner *credit() const { return m_credit; }

private:
    QLabel *pnl_Credit;
    QPlainTextEdit *Memo1;
    SmsCreditRunner *m_credit;
};
