// The shares of one marketer in the marketing commission of the lines of one insurer, changed one
// line at a time. The marketer is typed or picked (F4) above the list, or handed over by the form
// that opened this one (Vars().OpenedFromVisitorsForm with the Selected... values).
#pragma once

#include "ui/editonlygridform.h"
#include "ui/ratebox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VisitorCodeBox;

class Tfrm_VisRate : public EditOnlyGridForm
{
    Q_OBJECT
public:
    explicit Tfrm_VisRate(QWidget *parent = nullptr);
    ~Tfrm_VisRate() override;

    QWidget *pnl_Visitor = nullptr; // marketer and insurer, usable while browsing only
    QLineEdit *txt_VisitorCode = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr;
    QLabel *lbl_VisitorName = nullptr;
    QComboBox *txt_Company_Name = nullptr;
    QLabel *lbl_Ins_Group = nullptr;
    QLabel *Image2 = nullptr;
    QCheckBox *chk_isLifeIns = nullptr;
    QLabel *img_Life = nullptr;
    RateBox *txt_Visitor_Rate = nullptr;

    // What leaving the code box does: the typed marketer's shares, or the question for a code that
    // is not a number.
    void visitorCodeLeft();
    // The shares of the marketer of `code`, with its name (or "not found") beside the box.
    void showShares(int code);
    // The picker button and F4 while browsing.
    void pickVisitor();
    // The marketer code whose shares are listed.
    int listedCode() const { return m_code; }

protected:
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    void fillCombos() override;
    EntryOutcome save(EntryMode mode, int key) override;
    SqlFilter listFilter() const override;
    QString emptyListMessage() const override;
    QWidget *emptyListFocus() const override;

private:
    int selectedCompany() const;
    void loadShares(int code);

    VisitorCodeBox *m_visitorBox = nullptr;
    int m_code = 0;
};
