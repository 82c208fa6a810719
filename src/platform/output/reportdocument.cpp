// The parts of a printed report and where a table's rows come from.
#include "platform/output/reportdocument.h"

#include "platform/listmodel.h"
#include "platform/platformtexts.h"

#include <QRegularExpression>

// Assembles the description of a report as plain values: columns are built into tables, tables and
// field names into blocks, and the blocks are kept in the order they were added. Nothing is drawn
// here. A table made from a list holds no rows, only a function that opens the list's reading when
// it is called and hands over one row at a time. Field texts are looked up by name when expand()
// runs, so a field set after its block was added still counts.
const QString ReportDocument::Title = QStringLiteral("qlbl_rp_Title");
const QString ReportDocument::SubTitle = QStringLiteral("qlbl_rp_Sub_Title");
const QString ReportDocument::DateWindow = QStringLiteral("qlbl_FromTo_Date");
const QString ReportDocument::ReportDate = QStringLiteral("qlbl_ReportDate");
const QString ReportDocument::OfficeName = QStringLiteral("qlbl_Name_Namayande");
const QString ReportDocument::Logo = QStringLiteral("qimg_Arm");
const QString ReportDocument::PrintedRows = QStringLiteral("rows");

ReportColumn ReportColumn::of(const QString &caption, const QString &field, CellFormat format)
{
    ReportColumn c;
    c.caption = caption;
    c.format = format;
    c.fields = {field};
    return c;
}

ReportColumn ReportColumn::composed(const QString &caption, const QStringList &fields,
                                   std::function<QVariant(const QVariantList &values)> compose, CellFormat format)
{
    ReportColumn c;
    c.caption = caption;
    c.format = format;
    c.fields = fields;
    c.compose = std::move(compose);
    return c;
}

// Alignment and whole-cell keeping stay at their defaults, and visibility is not looked at here:
// fromListColumns() leaves hidden columns out before calling this.
ReportColumn ReportColumn::fromList(const ListColumn &c)
{
    ReportColumn r = of(c.caption, c.field, c.format);
    r.total = c.total;
    return r;
}

ReportTable::ReportTable()
    : lineNumberCaption(PlatformTexts::LineNumberCaption),
      groupTotalCaption(QStringLiteral("جمع")),
      grandTotalCaption(QStringLiteral("جمع کل"))
{
}

// Delegates to the default constructor so that the default captions are set before the columns.
ReportTable::ReportTable(const QList<ReportColumn> &cols) : ReportTable()
{
    columns = cols;
}

ReportTable ReportTable::fromListColumns(const QList<ListColumn> &cols)
{
    ReportTable t;
    for (const ListColumn &c : cols)
        if (c.visible)
            t.columns.append(ReportColumn::fromList(c));
    return t;
}

ReportTable ReportTable::forList(const ListModel &model, const QList<ReportColumn> &cols)
{
    ReportTable t = cols.isEmpty() ? fromListColumns(model.columns()) : ReportTable(cols);
    t.countCaption = PlatformTexts::TotalCountPrefix;
    t.readList(model);
    return t;
}

void ReportTable::addRow(const QVariantList &cells)
{
    m_rows.append(cells);
}

QStringList ReportTable::fields() const
{
    // Names are compared without regard to case and the first spelling is kept: columns reading
    // "Cust_Name" and "cust_name" give one entry, "Cust_Name". Code that finds a column's value by
    // its place in this list must ignore case too.
    QStringList out;
    for (const ReportColumn &c : columns)
        for (const QString &f : c.fields)
            if (!out.contains(f, Qt::CaseInsensitive))
                out.append(f);
    return out;
}

void ReportTable::readList(const ListModel &model)
{
    RowSource source;
    source.expectedRows = model.knownRows();
    // The list's last run read afresh when the report is laid out, only the fields the print needs;
    // a list that has not run prints no rows.
    const ListReading open = model.isActive() ? model.reading() : ListReading();
    // The function captures the reading by value and not the model. Each call opens the rows anew,
    // so the source can be read more than once.
    source.read = [open](const QStringList &fields, const std::function<bool(const QVariantList &)> &row,
                         QString *error) {
        if (!open)
            return true;
        const std::unique_ptr<ListRows> rows = open(fields);
        const int n = int(fields.size());
        QVariantList out;
        while (rows->next()) {
            // One list is reused for all rows, so `row` must copy whatever it keeps after it
            // returns.
            out.clear();
            for (int i = 0; i < n; ++i)
                out.append(rows->value(i));
            // A stop asked for by the receiver counts as success; the error text is not looked at.
            if (!row(out))
                return true;
        }
        // next() returns false both at the end and on a failure; only the error text tells them
        // apart.
        if (!rows->errorText().isEmpty()) {
            if (error)
                *error = rows->errorText();
            return false;
        }
        return true;
    };
    setRowSource(source);
}

ReportDocument::ReportDocument()
    : m_page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
             QPageLayout::Millimeter)
{
}

void ReportDocument::addFields(const QStringList &fieldNames, int perLine)
{
    Block b;
    b.kind = Block::Fields;
    b.fieldNames = fieldNames;
    // At least one field stands on a line, so 0 or a negative number becomes 1.
    b.perLine = qMax(1, perLine);
    m_blocks.append(b);
}

void ReportDocument::addTable(const ReportTable &table)
{
    addTablesSideBySide({table});
}

void ReportDocument::addTablesSideBySide(const QList<ReportTable> &tables)
{
    Block b;
    b.kind = Block::Tables;
    b.tables = tables;
    m_blocks.append(b);
}

void ReportDocument::addMasterDetail(const ReportTable &master, const QString &keyField, const DetailTables &details)
{
    Block b;
    b.kind = Block::MasterDetail;
    b.tables = {master};
    b.keyField = keyField;
    b.details = details;
    m_blocks.append(b);
}

QString ReportDocument::expand(const QString &text) const
{
    if (!text.contains(u'{'))
        return text;
    // Only names of fields are replaced: a brace in a name or a note prints as it is.
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // An unknown name is skipped without moving `last`, so its braces are copied with the next
        // piece of plain text. With rows = 12, "{rows} of {x}" gives "12", `last` becomes 6, {x}
        // is passed over, and the tail " of {x}" is added: "12 of {x}". Inserted values are not
        // searched for names again.
        if (!m_fields.contains(m.captured(1)))
            continue;
        out += text.mid(last, m.capturedStart() - last);
        out += m_fields.value(m.captured(1));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}
