// The login dialog: the user's name and password checked against the users table. Its creation
// also computes the reminder windows of the run from the settings row.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

class TLoginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);

    // False when the creation could not read the settings row (the dialog must not be shown).
    bool ready() const { return m_ready; }
    QString creationError() const { return m_error; }

    QLineEdit *Edit1 = nullptr; // user name
    QLineEdit *Edit2 = nullptr; // password
    QToolButton *cmd_Enter = nullptr;
    QLabel *lbl_Today = nullptr;
    QLabel *lbl_Ver_Fa = nullptr;
    QToolButton *Image1 = nullptr; // exit
    QWidget *Image4 = nullptr;     // drag area

public slots:
    void cmd_EnterClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_ready = false;
    QString m_error;
};
