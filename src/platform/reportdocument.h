// A printed report as a list form describes it: the page, the header fields filled by name (title,
// sub-title, date window, report date, office name and any further line a form adds), the insurer's
// logo, blocks of fields, one or more tables (side by side when asked), a list with detail tables
// under each of its lines, summary fields and the page
// footer (signature blocks, a footer text, "page / pages"). ReportRenderer turns it into pages.
#pragma once

#include "platform/listcolumn.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemModel;
class QSqlQuery;
class ListModel;

struct ReportColumn
{
    QString caption;
    qreal width = 1; // share of the table's width
    CellFormat format = CellFormat::Text;
    Qt::Alignment align = {}; // visual; empty: by format
    bool total = false;       // summed in the group and grand total lines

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

    ReportTable();
    explicit ReportTable(const QList<ReportColumn> &cols);
    // The visible columns of a list, in order, with their formats, widths and totals.
    static ReportTable fromListColumns(const QList<ListColumn> &cols);

    void addRow(const QVariantList &cells);
    const QList<QVariantList> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    void clearRows() { m_rows.clear(); }

    // Rows from a model: the given model columns in table order (all rows; a lazy model fetches
    // the rest). Empty `modelColumns`: the first columns of the model.
    void addRowsFromModel(QAbstractItemModel *model, const QList<int> &modelColumns = {});
    // Rows from an executed query (read to its end): the given result columns in table order.
    void addRowsFromQuery(QSqlQuery &query, const QList<int> &queryColumns = {});
    // Every row of a list model (the whole list, not only the fetched rows), visible columns only.
    bool addRowsFromList(const ListModel &model);

private:
    QList<QVariantList> m_rows;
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

    ReportDocument();

    // A4 portrait with 10 mm margins unless set.
    void setPageLayout(const QPageLayout &layout) { m_page = layout; }
    QPageLayout pageLayout() const { return m_page; }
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
    // A list whose every line is followed by its own detail tables side by side (one list of
    // tables per row of `master`, in the same order; an empty list puts nothing under its line).
    // The master's titles open every page the block runs on.
    void addMasterDetail(const ReportTable &master, const QList<QList<ReportTable>> &details);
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
        QList<QList<ReportTable>> details;    // MasterDetail: the tables under each master row
    };
    const QList<Block> &blocks() const { return m_blocks; }
    const QList<QStringList> &headerLines() const { return m_headerLines; }
    const QList<ReportSignature> &signatures() const { return m_signatures; }
    QString footerField() const { return m_footerField; }
    // A text with {name} replaced by the fields.
    QString expand(const QString &text) const;

private:
    QPageLayout m_page;
    bool m_frame = true;
    qreal m_fontSize = 9;
    QMap<QString, QString> m_fields;
    QImage m_logo;
    QList<QStringList> m_headerLines;
    QList<Block> m_blocks;
    QList<ReportSignature> m_signatures;
    QString m_footerField;
};
