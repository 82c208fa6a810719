// The shared printed columns.
#include "reportframe/forms/printcolumns.h"

#include "platform/documentchain.h"

namespace PrintColumns {

ReportColumn policyNumber(const QString &caption)
{
    // The values reach the function in the order of the field list, so v.at(0) is InsNo and
    // v.at(1) is Rev; the two orders have to change together.
    return ReportColumn::composed(caption, {QStringLiteral("InsNo"), QStringLiteral("Rev")}, [](const QVariantList &v) {
        return QVariant(PolicyNumberText(v.at(0).toString(), v.at(1).toString()));
    });
}

ReportColumn subject(const QString &caption)
{
    return ReportColumn::composed(caption,
                                  {QStringLiteral("Subject_Name"), QStringLiteral("Subject_No"), QStringLiteral("idInsgr")},
                                  [](const QVariantList &v) {
                                      // The group number stands last in the field list but is the
                                      // first argument. Trimming keeps an empty name or number
                                      // from leaving a blank at the end.
                                      return QVariant(PolicySubjectText(v.at(2).toInt(), v.at(0).toString(),
                                                                        v.at(1).toString())
                                                          .trimmed());
                                  });
}

ReportColumn names(const QString &caption, const QString &familyField, const QString &nameField,
                   const QString &separator, bool familyAloneWithoutName)
{
    return ReportColumn::composed(caption, {familyField, nameField}, [separator, familyAloneWithoutName](const QVariantList &v) {
        const QString family = v.at(0).toString();
        const QString name = v.at(1).toString();
        // A name made only of blanks counts as empty too, and the separator goes with it.
        if (familyAloneWithoutName && name.trimmed().isEmpty())
            return QVariant(family);
        return QVariant(family + separator + name);
    });
}

ReportColumn withCodeBelow(const ReportColumn &customer, const QString &codeCaption)
{
    ReportColumn c = customer;
    c.caption = customer.caption + u'\n' + codeCaption;
    c.fields.append(QStringLiteral("Cust_CompCode"));
    const auto name = customer.compose;
    // Taken from the original column, so it is also the index of the appended code: with two name
    // fields, v.mid(0, 2) goes to the old function and v.value(2) is the code.
    const qsizetype own = customer.fields.size();
    c.compose = [name, own](const QVariantList &v) {
        // A column without a compose function shows its first field.
        const QString shown = name ? name(v.mid(0, own)).toString() : v.value(0).toString();
        const QString code = v.value(own).toString().trimmed();
        return QVariant(code.isEmpty() ? shown : shown + u'\n' + code);
    };
    return c;
}

ReportColumn groupAndLine(const QString &caption, const QString &separator)
{
    // The last argument keeps its default, so the separator stays even where the line is empty.
    return names(caption, QStringLiteral("Ins_Group"), QStringLiteral("Ins_SubGroup"), separator);
}

} // namespace PrintColumns
