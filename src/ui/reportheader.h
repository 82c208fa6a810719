// The header of every printout: title, sub-title, the window line (a date window, a group, a
// policy number), the report date with its caption, the office's name and the insurer's logo,
// placed in the standard header fields of a ReportDocument.
//
//     ReportHeader h = ReportHeader::forOffice(lbl_Title->text());    // office, today, logo
//     h.window = ReportWindowText(from->date(), to->date());
//     ReportDocument doc;
//     h.applyTo(doc);
#pragma once

#include <QImage>
#include <QString>

class ReportDocument;

struct ReportHeader
{
    QString title;
    QString subTitle;    // empty: no sub-title line
    QString window;      // the window line; empty: none
    QString dateCaption; // before the date; empty: "تاریخ گزارش : "
    QString date;        // the report date
    QString office;      // the office's name
    QImage logo;         // the insurer's logo; null: none

    // A header with this run's office name, date of the day and chosen insurer's logo.
    static ReportHeader forOffice(const QString &title);
    // Sets the header fields (and the logo) of `doc`.
    void applyTo(ReportDocument &doc) const;
};

// The window line of a report over dates: "از : from     تا : to".
QString ReportWindowText(const QString &from, const QString &to);
