// The account chooser of the cash documents and the account statement: the button `cmd_Select`
// opens the panel `pnl_Selection` beside it with three ways to an account: the office's other
// accounts through the account picker, a marketer's account through the marketer picker and a
// customer's through the customer picker, the party's account row being looked up by owner and
// kind. The chosen account, its code and its title are the chooser's (and SelectedAccountId's).
//
// A picker left without a choice changes nothing: the account, code and title stay as they were.
// A picker that hands back -1 (an empty list) leaves no account chosen. A marketer or customer
// without an account row shows the party's code and caption, with no account chosen.
#pragma once

#include <QObject>
#include <QString>

class QFrame;
class QPushButton;
class QWidget;

class AccountChooser : public QObject
{
    Q_OBJECT
public:
    // Builds the panel over `form`, opened by `selectButton`. Esc hides the panel while it is
    // shown and otherwise does what it does on the form.
    AccountChooser(QWidget *form, QPushButton *selectButton);

    QFrame *pnl_Selection = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr, *cmd_Cust_Select = nullptr, *cmd_Select_Other = nullptr,
                *cmd_Close_Panel = nullptr;

    void showPanel();
    void hidePanel();
    bool panelVisible() const;

    // The three ways, as the panel's buttons (and F4, Insert) run them.
    void chooseOther();
    void chooseVisitor();
    void chooseCustomer();

    int accountId() const { return m_accountId; }
    QString code() const { return m_code; }
    QString title() const { return m_title; }
    // Shows an account (a document's, when it is edited or shown); -1: none.
    void setAccount(int idAcc, const QString &code, const QString &title);
    // No account chosen; code and title empty.
    void clear();

signals:
    // After a picker closed: `picked` when it handed something back (an account, or -1).
    void chosen(bool picked);

private:
    enum class Way { Other, Visitor, Customer };
    void choose(Way way);
    void onEscape();

    QWidget *m_form;
    QPushButton *m_select;
    int m_accountId = -1;
    QString m_code, m_title;
};
