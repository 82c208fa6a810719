// The parts of a printed report and the ways its tables are filled.
#include "platform/reportdocument.h"

#include "platform/platformtexts.h"
#include "platform/listmodel.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

// These names are keys of the document's fields. They consist of letters, digits and underscores
// only, so expand() can also find them in braces within a text.
const QString ReportDocument::Title = QStringLiteral("qlbl_rp_Title");
const QString ReportDocument::SubTitle = QStringLiteral("qlbl_rp_Sub_Title");
const QString ReportDocument::DateWindow = QStringLiteral("qlbl_FromTo_Date");
const QString ReportDocument::ReportDate = QStringLiteral("qlbl_ReportDate");
const QString ReportDocument::OfficeName = QStringLiteral("qlbl_Name_Namayande");
const QString ReportDocument::Logo = QStringLiteral("qimg_Arm");

ReportColumn ReportColumn::fromList(const ListColumn &c)
{
    ReportColumn r;
    r.caption = c.caption;
    // A list column of width 0 or less still gets a share of 1. The alignment is left unset, so it
    // follows the format.
    r.width = qMax(1, c.width);
    r.format = c.format;
    r.total = c.total;
    return r;
}

ReportTable::ReportTable()
    : lineNumberCaption(PlatformTexts::LineNumberCaption),
      groupTotalCaption(QStringLiteral("جمع")),
      grandTotalCaption(QStringLiteral("جمع کل"))
{
}

// Goes through the default constructor, so the standard captions are set here too.
ReportTable::ReportTable(const QList<ReportColumn> &cols) : ReportTable()
{
    columns = cols;
}

// Hidden columns are dropped, so positions shift: of list columns 0, 1 and 2 with 1 hidden, the
// table's column 1 is list column 2. addRowsFromList() filters the same way, which keeps cells
// under their titles.
ReportTable ReportTable::fromListColumns(const QList<ListColumn> &cols)
{
    ReportTable t;
    for (const ListColumn &c : cols)
        if (c.visible)
            t.columns.append(ReportColumn::fromList(c));
    return t;
}

void ReportTable::addRow(const QVariantList &cells)
{
    m_rows.append(cells);
}

void ReportTable::addRowsFromModel(QAbstractItemModel *model, const QList<int> &modelColumns)
{
    if (!model)
        return;
    // A lazy model counts only the rows it has fetched, so everything must be fetched before
    // rowCount() is asked.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QList<int> cols = modelColumns;
    // Without a choice, columns are paired by position, as many as both sides have: five table
    // columns and a model of three give rows of three cells.
    if (cols.isEmpty())
        for (int c = 0; c < qMin(int(columns.size()), model->columnCount()); ++c)
            cols.append(c);
    const int n = model->rowCount();
    for (int r = 0; r < n; ++r) {
        QVariantList row;
        row.reserve(cols.size());
        for (int c : cols)
            row.append(model->data(model->index(r, c), Qt::EditRole));
        m_rows.append(row);
    }
}

void ReportTable::addRowsFromQuery(QSqlQuery &query, const QList<int> &queryColumns)
{
    QList<int> cols = queryColumns;
    if (cols.isEmpty())
        for (int c = 0; c < qMin(int(columns.size()), query.record().count()); ++c)
            cols.append(c);
    // Reading begins with next(), so a query already standing on a row would lose that row.
    while (query.next()) {
        QVariantList row;
        row.reserve(cols.size());
        for (int c : cols)
            row.append(query.value(c));
        m_rows.append(row);
    }
}

bool ReportTable::addRowsFromList(const ListModel &model)
{
    QList<int> cols;
    const QList<ListColumn> &defs = model.columns();
    for (int i = 0; i < defs.size(); ++i)
        if (defs.at(i).visible)
            cols.append(i);
    // The list's own result is passed on. Rows appended before a false result stay in the table.
    return model.forEachRow([&](const QVariantList &values) {
        QVariantList row;
        row.reserve(cols.size());
        for (int c : cols)
            row.append(values.value(c));
        m_rows.append(row);
        return true;
    });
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
    b.perLine = qMax(1, perLine);
    m_blocks.append(b);
}

void ReportDocument::addTable(const ReportTable &table)
{
    addTablesSideBySide({table});
}

// The block keeps its own copies, so tables must be filled before they are added.
void ReportDocument::addTablesSideBySide(const QList<ReportTable> &tables)
{
    Block b;
    b.kind = Block::Tables;
    b.tables = tables;
    m_blocks.append(b);
}

// Details belong to master rows by position. The two counts are not compared here.
void ReportDocument::addMasterDetail(const ReportTable &master, const QList<QList<ReportTable>> &details)
{
    Block b;
    b.kind = Block::MasterDetail;
    b.tables = {master};
    b.details = details;
    m_blocks.append(b);
}

QString ReportDocument::expand(const QString &text) const
{
    if (!text.contains(u'{'))
        return text;
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        // An unknown name becomes empty text. Inserted values are not searched again, so braces
        // inside them stay. With x = "5", "Page {x}!" gives "Page ", then "5", and the rest from
        // position 8, "!".
        out += m_fields.value(m.captured(1));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}
