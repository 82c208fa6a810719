// The one report header.
#include "ui/reportheader.h"

#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "platform/output/reportdocument.h"
#include "ui/uitexts.h"

#include <QPixmap>

// Collects the office, date and logo from the program's state at the moment of the call, then
// writes them into a document's fields. A caller may change members between forOffice and applyTo.
// Empty optional parts are not set at all, while title, date and office are set even when empty.
ReportHeader ReportHeader::forOffice(const QString &title)
{
    ReportHeader h;
    h.title = title;
    h.date = Vars().TodayJalali.isEmpty() ? JalaliToday() : Vars().TodayJalali;
    h.office = Vars().OfficeTitle;
    const QPixmap logo = Shell::currentInsurerLogo();
    if (!logo.isNull())
        h.logo = logo.toImage();
    return h;
}

void ReportHeader::applyTo(ReportDocument &doc) const
{
    doc.setField(ReportDocument::Title, title);
    if (!subTitle.isEmpty())
        doc.setField(ReportDocument::SubTitle, subTitle);
    if (!window.isEmpty())
        doc.setField(ReportDocument::DateWindow, window);
    // Nothing is put between caption and date, so a caption must bring its own closing space.
    doc.setField(ReportDocument::ReportDate, (dateCaption.isEmpty() ? UiTexts::ReportDate : dateCaption) + date);
    doc.setField(ReportDocument::OfficeName, office);
    if (!logo.isNull())
        doc.setLogo(logo);
}

QString ReportWindowText(const QString &from, const QString &to)
{
    return UiTexts::WindowFrom + from + UiTexts::WindowTo + to;
}
