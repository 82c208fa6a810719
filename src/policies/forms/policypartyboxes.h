// The parties of a policy as the policy forms enter them: the marketer code box (the program's one,
// basedata/forms/visitorcodebox.h) with its caption and name label, and the read-only customer boxes
// with their picker button. The policy's customer is held here: chosen in the customer picker,
// taken over from the policy being edited or renewed, none for a new one.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class VisitorCodeBox;

class PolicyPartyBoxes : public QObject
{
    Q_OBJECT
public:
    // The widgets are created as children of `panel`; the form lays them out.
    explicit PolicyPartyBoxes(QWidget *panel);

    QLabel *lbl_VisitorCodeCaption = nullptr;
    QLineEdit *txt_VisitorCode = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr;
    QLabel *lbl_VisitorName = nullptr;

    QLabel *lbl_CustomerCaption = nullptr, *lbl_CustTelCaption = nullptr, *lbl_CustMobileCaption = nullptr,
           *lbl_CustCodeCaption = nullptr;
    QLineEdit *txt_Cust_Family = nullptr, *txt_Cust_Work_Tel = nullptr, *txt_Cust_Mobile_1 = nullptr,
              *txt_Cust_CompCode = nullptr;
    QPushButton *cmd_Cust_Select = nullptr;

    // The code box resolves its marketer when left only while this answers true.
    void setEditingCheck(std::function<bool()> isEditing);
    // Where the focus goes once a marketer is resolved, and after the customer picker.
    void setNextAfterVisitor(QWidget *w);
    void setNextAfterCustomer(QWidget *w) { m_afterCustomer = w; }

    bool visitorFound() const;
    int visitorId() const;
    // The policy's customer: chosen or taken over (nothing: none yet).
    std::optional<int> customerId() const { return m_customerId; }

    // A stored policy's parties as the list row shows them.
    void showVisitor(int visitorCode, const QString &family, const QString &name);
    void showCustomer(const QString &name, const QString &family, const QString &workTel, const QString &mobile,
                      const QString &compCode);
    // Edit and renewal: the policy's marketer and customer count as chosen.
    void takeOver(int visitorId, int customerId);
    // New: nothing chosen; the name label emptied (the boxes are emptied with the form's others).
    void clearChoice();
    // The two pickers (the buttons, F4 and Insert).
    void openVisitorPicker();
    void openCustomerPicker();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VisitorCodeBox *m_visitor = nullptr;
    QWidget *m_afterCustomer = nullptr;
    std::optional<int> m_customerId;
};
