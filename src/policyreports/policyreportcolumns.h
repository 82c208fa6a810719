// The column titles of the policy reports (renewals, birthdays, issuance), field by field, as the
// office knows them.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "common/commontexts.h"

namespace PolicyReportColumnTexts {

// The renewal lists and the issuance list show the same columns.
inline const QList<QPair<QString, QString>> &PolicyListColumns()
{
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid, and CommonTexts::Insurer is not read while globals are still being set up. A list of
    // pairs keeps the order written here, which a map sorted by key would not. The first string is
    // the field name in the query's result: RenewalListForm::showRow reads Rev, InsNo, Start_Date,
    // End_Date and pay_Ins_Cost under these spellings, so a field renamed here must be renamed
    // there too.
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("Company_Name"), CommonTexts::Insurer},
        {QStringLiteral("Ins_Group"), QStringLiteral("گروه بیمه")},
        {QStringLiteral("Ins_SubGroup"), QStringLiteral("رشته بیمه")},
        {QStringLiteral("Cust_FN"), QStringLiteral("مشتری")},
        {QStringLiteral("InsNo"), QStringLiteral("شماره بیمه نامه")},
        {QStringLiteral("Rev"), QStringLiteral("شماره الحاقیه")},
        {QStringLiteral("Start_Date"), QStringLiteral("تاریخ شروع")},
        {QStringLiteral("End_Date"), QStringLiteral("تاریخ پایان")},
        {QStringLiteral("pay_Ins_Cost"), QStringLiteral("حق بیمه")},
        {QStringLiteral("Subject_Name"), QStringLiteral("موضوع بیمه")},
        {QStringLiteral("Subject_No"), QStringLiteral("شماره موضوع بیمه")},
        {QStringLiteral("Issue_Date"), QStringLiteral("تاریخ صدور")},
        {QStringLiteral("Cust_Mobile_1"), QStringLiteral("همراه (1) مشتری")},
        {QStringLiteral("Cust_Mobile_2"), QStringLiteral("همراه (2) مشتری")},
        {QStringLiteral("Cust_CompCode"), QStringLiteral("کد ملی مشتری")},
        {QStringLiteral("Vis_FN"), QStringLiteral("بازاریاب")},
        {QStringLiteral("Visitor_Name"), QStringLiteral("نام بازاریاب")},
        {QStringLiteral("Visitor_Mobile_1"), QStringLiteral("همراه (1) بازاریاب")},
        {QStringLiteral("Visitor_Mobile_2"), QStringLiteral("همراه (2) بازاریاب")},
    };
    // Handed out as a const reference, so callers share one list; a form that needs other titles
    // has to change a copy.
    return c;
}

inline const QList<QPair<QString, QString>> &BirthdayColumns()
{
    // Some fields also occur in PolicyListColumns under another title, such as Cust_Mobile_1 and
    // Cust_Mobile_2, so the lists cannot be merged into one table keyed by field name. The title
    // of Cust_Family covers both a surname and a company name, as a customer may be either.
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("Cust_Family"), QStringLiteral("نام خانوادگی / شرکت")},
        {QStringLiteral("Cust_Name"), QStringLiteral("نام")},
        {QStringLiteral("Cust_MeliCode"), QStringLiteral("کد ملی")},
        {QStringLiteral("MahRooz"), QStringLiteral("روز/ماه تولد")},
        {QStringLiteral("Cust_BD"), QStringLiteral("تاریخ تولد")},
        {QStringLiteral("Cust_Mobile_1"), QStringLiteral("موبایل (1)")},
        {QStringLiteral("Cust_Mobile_2"), QStringLiteral("موبایل (2)")},
        {QStringLiteral("Cust_Work_Address"), QStringLiteral("آدرس محل کار")},
        {QStringLiteral("Cust_Work_Tel"), QStringLiteral("تلفن محل کار")},
        {QStringLiteral("Cust_Work_Fax"), QStringLiteral("شماره فکس")},
        {QStringLiteral("Cust_Home_Address"), QStringLiteral("آدرس منزل")},
        {QStringLiteral("Cust_Home_Tel"), QStringLiteral("تلفن منزل")},
        {QStringLiteral("Cust_Job"), QStringLiteral("شغل / حوزه فعالیت")},
        {QStringLiteral("Cust_Type"), QStringLiteral("اعتبار حسابی")},
        {QStringLiteral("Cust_LegalType"), QStringLiteral("نوع")},
        {QStringLiteral("Cust_Sex"), QStringLiteral("جنسیت")},
        {QStringLiteral("Cust_FatherName"), QStringLiteral("نام پدر")},
        {QStringLiteral("Cust_CardNo"), QStringLiteral("شماره شناسنامه")},
        {QStringLiteral("Cust_Card_Sodoor"), QStringLiteral("محل صدور")},
        {QStringLiteral("Cust_Marreid"), QStringLiteral("تاهل")},
        {QStringLiteral("Cust_Email"), QStringLiteral("ایمیل")},
    };
    return c;
}

inline const QList<QPair<QString, QString>> &IssuanceStatColumns()
{
    // The order is that of the cells Tfrm_rp_Company_Sodoor::computeRows puts in each row, so an
    // entry added or moved here needs the same change there. The first column is titled as a row
    // number but carries the group's id, so its values need not run 1, 2, 3. The printed sheet
    // picks Ins_Group, Issued_Count and Issued_Value by these names and gives them titles of its
    // own.
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("idInsgr"), QStringLiteral("ردیف")},
        {QStringLiteral("Ins_Group"), QStringLiteral("گروه بیمه ای")},
        {QStringLiteral("Issued_Count"), QStringLiteral("تعداد صادر شده")},
        {QStringLiteral("Issued_Value"), QStringLiteral("حق بیمه کل")},
        {QStringLiteral("SumOf_Surcharge"), QStringLiteral("جرایم و کسورات")},
        {QStringLiteral("SumOf_Discount"), QStringLiteral("تخفیف ها")},
    };
    return c;
}

} // namespace PolicyReportColumnTexts
