// One marketer's commission statement on the payments of one insurer and one insurance group in a
// window: Tfrm_Commission for a non-life group (opened with the group in InsGroupIndex and its name
// in FormTitle; rows of a negative payment stand out in their own colour) and Tfrm_Commission_Life
// for the life and savings group. One row per payment as the commission core computes it, the
// totals of the run, sort and search by the shown values, print with the signers, export.
#pragma once

#include "commissions/forms/commissionreportform.h"

class MarketerStatementForm : public CommissionReportForm
{
    Q_OBJECT
public:
    // The background of a row whose payment is negative (a decreasing endorsement).
    static QColor negativeRowColour() { return QColor(255, 157, 255); }

    QLabel *lbl_GroupPicture = nullptr; // the non-life statement's group picture
    QLabel *lbl_Life = nullptr;         // the life statement's kind label

    int group() const { return m_group; }
    const Commission::Statement &statement() const { return m_statement; }
    ReportDocument printDocument() const override;

protected:
    MarketerStatementForm(const QString &objectName, int group);
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }
    bool computeRows(const QString &from, const QString &to) override;
    // A run empties the statement first, with the grid: a whole office's rows are not held twice
    // while the next run reads them again.
    void runStarting() override { m_statement = Commission::Statement(); }

private:
    bool isLife() const { return m_group == Commission::LifeGroup; }
    const int m_group;
    QString m_groupName;
    QList<ListColumn> m_columns;
    Commission::Statement m_statement;
};

class Tfrm_Commission : public MarketerStatementForm
{
    Q_OBJECT
public:
    Tfrm_Commission();
};

class Tfrm_Commission_Life : public MarketerStatementForm
{
    Q_OBJECT
public:
    Tfrm_Commission_Life();
};
