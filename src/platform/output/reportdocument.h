// A printed report as a list form describes it: the page, the header fields filled by name (title,
// sub-title, date window, report date, office name and any further line a form adds), the insurer's
// logo, blocks of fields, one or more tables (side by side when asked), a list with detail tables
// under each of its lines, summary fields and the page footer (signature blocks, a footer text,
// "page / pages"). ReportRenderer turns it into pages.
//
// A table is the printed form of a list: its columns say what each cell shows (a field of the list,
// or several fields made into one text) and how (text, money, date); its rows are either added one
// by one or read from a list's last run when the report is laid out, straight from the database
// and never held in memory all at once. A list form prints its list with
//
//     ReportTable t = ReportTable::forList(model, {
//         ReportColumn::of(captionLine, QStringLiteral("Ins_SubGroup")),
//         ReportColumn::of(captionDue, QStringLiteral("pay_Ghest_Date"), CellFormat::Date),
//         ReportColumn::composed(captionCustomer, {"Cust_Family", "Cust_Name"},
//                                [](const QVariantList &v) { return ...; })});
//     doc.addTable(t);
#pragma once

#include "platform/listcolumn.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class ListModel;

struct ReportColumn
{
    ReportColumn() = default;
    // A column of a table filled by addRow().
    ReportColumn(const QString &caption, CellFormat format = CellFormat::Text, Qt::Alignment align = {},
                 bool total = false)
        : caption(caption), format(format), align(align), total(total)
    {
    }

    QString caption;           // a "\n" in it starts a new line of the title
    CellFormat format = CellFormat::Text;
    Qt::Alignment align = {};  // visual; empty: by format
    bool total = false;        // summed in the group and grand total lines
    // The fields of a list row the cell is made of, and how: `compose` gets their values in this
    // order; without it the cell is the first field's value. (Tables filled by addRow() take the
    // cells as given.)
    QStringList fields;
    std::function<QVariant(const QVariantList &values)> compose;
    // A text that is never broken over lines, like a number (numbers, dates and codes with digits
    // are kept whole anyway).
    bool keepWhole = false;

    // A field of the list shown as it is.
    static ReportColumn of(const QString &caption, const QString &field, CellFormat format = CellFormat::Text);
    // A cell made of several fields.
    static ReportColumn composed(const QString &caption, const QStringList &fields,
                                 std::function<QVariant(const QVariantList &values)> compose,
                                 CellFormat format = CellFormat::Text);
    // A list's own column: its title, field, format and total.
    static ReportColumn fromList(const ListColumn &c);
};

class ReportTable
{
public:
    QString heading;                // a line above the table, empty for none
    QList<ReportColumn> columns;
    bool lineNumbers = true;        // a first column counting the rows
    QString lineNumberCaption;      // its title (default "ردیف")
    int groupColumn = -1;           // rows are grouped by the value of this column (rows come sorted)
    QString groupTotalCaption;      // the caption of a group's total line (default "جمع")
    QString grandTotalCaption;      // the caption of the last total line (default "جمع کل")
    bool grandTotal = true;         // a total line when any column is totalled
    QString countCaption;           // e.g. "تعداد کل : ": a line under the table with the row count
    qreal share = 1;                // its width share when standing beside other tables

    // Reads the rows of a source: `read` calls `row` once per row with the values of `fields` in
    // that order (null where the source has no such field), stops when `row` returns false, and
    // returns false with `error` set on a failure.
    using RowReader = std::function<bool(const QStringList &fields,
                                         const std::function<bool(const QVariantList &)> &row, QString *error)>;
    struct RowSource
    {
        RowReader read;
        qint64 expectedRows = -1; // for the progress of a long print; -1 when unknown
    };
    // The fields the columns read, each once, in the order they are first named.
    QStringList fields() const;

    ReportTable();
    explicit ReportTable(const QList<ReportColumn> &cols);
    // The visible columns of a list, in order, with their formats and totals (rows still to add).
    static ReportTable fromListColumns(const QList<ListColumn> &cols);
    // A list's printed table: numbered lines with `cols`, and every row of the list's last run
    // (its whole statement read afresh when the report is laid out, not the rows the grid has
    // read). An empty column list prints the list's visible columns.
    static ReportTable forList(const ListModel &model, const QList<ReportColumn> &cols = {});

    // Rows added one by one: the cells in the order of the columns.
    void addRow(const QVariantList &cells);
    const QList<QVariantList> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    // Rows read from a source when the report is laid out, in place of added rows.
    void setRowSource(const RowSource &source) { m_source = std::make_shared<RowSource>(source); }
    bool streamed() const { return m_source != nullptr; }
    const RowSource *rowSource() const { return m_source.get(); }
    // Every row of a list's last run, as forList() reads it.
    void readList(const ListModel &model);

private:
    QList<QVariantList> m_rows;
    std::shared_ptr<RowSource> m_source;
};

struct ReportSignature
{
    QString title;     // e.g. the role of the signer
    QStringList lines; // the lines under it (name, signature, date); fields may be named as {name}
};

class ReportDocument
{
public:
    // Names of the standard header fields.
    static const QString Title;       // qlbl_rp_Title
    static const QString SubTitle;    // qlbl_rp_Sub_Title
    static const QString DateWindow;  // qlbl_FromTo_Date
    static const QString ReportDate;  // qlbl_ReportDate
    static const QString OfficeName;  // qlbl_Name_Namayande
    static const QString Logo;        // qimg_Arm
    // Set by the renderer once the rows are read: the printed rows of the first table and, for a
    // totalled column k (0-based, row number not counted), its total as printed ("{total_k}").
    // Name them in a field's text as {rows} and {total_2}.
    static const QString PrintedRows; // rows

    ReportDocument();

    // A4 portrait with 10 mm margins unless set. A table too wide for a portrait page turns the
    // pages to landscape unless the page was chosen (setPageLayout(..., true)).
    void setPageLayout(const QPageLayout &layout, bool chosen = false)
    {
        m_page = layout;
        m_pageChosen = m_pageChosen || chosen;
    }
    QPageLayout pageLayout() const { return m_page; }
    bool pageChosen() const { return m_pageChosen; }
    void setFrame(bool on) { m_frame = on; }
    bool frame() const { return m_frame; }
    void setBaseFontSize(qreal points) { m_fontSize = points; }
    qreal baseFontSize() const { return m_fontSize; }

    // Fields by name; a field that no block places is not printed.
    void setField(const QString &name, const QString &text) { m_fields.insert(name, text); }
    QString field(const QString &name) const { return m_fields.value(name); }
    void setLogo(const QImage &logo) { m_logo = logo; }
    const QImage &logo() const { return m_logo; }

    // Header lines under the standard ones, on every page: the named fields side by side.
    void addHeaderLine(const QStringList &fieldNames) { m_headerLines.append(fieldNames); }

    // Body blocks, in order.
    void addFields(const QStringList &fieldNames, int perLine = 2);
    void addTable(const ReportTable &table);
    void addTablesSideBySide(const QList<ReportTable> &tables);
    // A list whose every line is followed by its own detail tables side by side: `details` gives
    // the tables under a row of `master` (read from a list) from the row's `keyField` (no tables:
    // nothing under it). It is called again whenever a page with that row is drawn. The master's
    // titles open every page the block runs on.
    using DetailTables = std::function<QList<ReportTable>(const QVariant &key)>;
    void addMasterDetail(const ReportTable &master, const QString &keyField, const DetailTables &details);
    // Fields after everything else (totals of the report).
    void addSummary(const QStringList &fieldNames, int perLine = 2) { addFields(fieldNames, perLine); }

    // Page footer: signature blocks side by side and a text line, above "page / pages".
    void setSignatures(const QList<ReportSignature> &blocks) { m_signatures = blocks; }
    void setFooterField(const QString &name) { m_footerField = name; }

    struct Block
    {
        enum Kind { Fields, Tables, MasterDetail } kind = Fields;
        QStringList fieldNames;
        int perLine = 2;
        QList<ReportTable> tables;            // Tables; MasterDetail: the master alone
        QString keyField;                     // MasterDetail: the master row's key for `details`
        DetailTables details;                 // MasterDetail: the tables under each master row
    };
    const QList<Block> &blocks() const { return m_blocks; }
    const QList<QStringList> &headerLines() const { return m_headerLines; }
    const QList<ReportSignature> &signatures() const { return m_signatures; }
    QString footerField() const { return m_footerField; }
    // A text with {name} replaced by the fields.
    QString expand(const QString &text) const;

private:
    QPageLayout m_page;
    bool m_pageChosen = false;
    bool m_frame = true;
    qreal m_fontSize = 9;
    QMap<QString, QString> m_fields;
    QImage m_logo;
    QList<QStringList> m_headerLines;
    QList<Block> m_blocks;
    QList<ReportSignature> m_signatures;
    QString m_footerField;
};
