// The customer import window.
#include "basedata/forms/tfrm_transfer_to_customer.h"

#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/excelsheetsource.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerformtexts.h"
#include "basedata/forms/customerlistcolumns.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/filechooser.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/installationsettings.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The customer rows of the shown sheet as texts, as the import reads them. Each column is titled
// with what the import makes of it; the sheet's own title shows as the column's tip.
class SheetRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the whole content at once. The column count is that of the widest row, titles
    // included: 5 titles with rows of 4 and 7 cells give 7 columns. Shorter rows are not padded
    // here, so data() and headerData() must cope with a missing cell.
    void setRows(QStringList sheetTitles, QList<QStringList> rows)
    {
        // Rows and columns change together, so the change is wrapped in a model reset; without it
        // an attached view would go on working with the old counts.
        beginResetModel();
        m_sheetTitles = std::move(sheetTitles);
        m_rows = std::move(rows);
        m_columns = int(m_sheetTitles.size());
        for (const QStringList &r : std::as_const(m_rows))
            m_columns = qMax(m_columns, int(r.size()));
        endResetModel();
    }
    void clear() { setRows({}, {}); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children. columnCount()
        // follows the same rule.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // value() gives an empty text where the row is shorter than the widest one; at() in its
        // place would go out of range there.
        return m_rows.at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Rows are numbered from 1 below the header, not by their place in the sheet. With the
        // header in sheet row 3, the row after it shows as 1.
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
        const QStringList &titles = CustomerImport::expectedTitles();
        // Titles are matched by position, not by the text in the sheet. Column 0 is never counted
        // as read, nor is one past the expected titles: with 10 titles, sections 1 to 9 take
        // theirs, while 0 and 10 show the general column caption with the numbers 1 and 11.
        const bool read = section > 0 && section < titles.size();
        if (role == Qt::DisplayRole)
            return read ? titles.at(section) : CustomerFormTexts::ImportSheetColumn + QString::number(section + 1);
        if (role == Qt::ToolTipRole) {
            // A column wider than the header row has no title of its own, and value() then gives
            // an empty text. The tip joins up to two parts, the sheet's title and the note that
            // the column is not read; a read column without a title gets an empty tip.
            const QString own = m_sheetTitles.value(section).trimmed();
            return (own.isEmpty() ? QString() : CustomerFormTexts::ImportSheetTitle + own + QStringLiteral("\n")) +
                   (read ? QString() : CustomerFormTexts::ImportColumnNotRead);
        }
        return QVariant();
    }

private:
    QStringList m_sheetTitles;
    QList<QStringList> m_rows;
    int m_columns = 0;
};

namespace {

} // namespace

// Builds the window with no workbook open. The reader belongs to the window and is reused for each
// file, while m_sheet stays empty until openSheet() succeeds, which is what transfer() checks.
Tfrm_Transfer_To_Customer::Tfrm_Transfer_To_Customer(QWidget *parent)
    : QDialog(parent), m_reader(std::make_unique<ExcelReader>())
{
    setObjectName(QStringLiteral("Tfrm_Transfer_To_Customer"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(BdFormTexts::ImportCaption);

    auto *fileRow = new QHBoxLayout;
    Edit3 = new QLineEdit(BdFormTexts::ImportChooseFile, this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setFixedWidth(110);
    Edit3->setCursor(Qt::PointingHandCursor);
    // A line edit has no clicked signal, so the read-only box is made to work as a button through
    // eventFilter().
    Edit3->installEventFilter(this);
    cmd_ExcelOpenFileName = NamedButton(this, "cmd_ExcelOpenFileName", BdFormTexts::ImportBrowse);
    cmd_ExcelOpenFileName->setFixedWidth(36);
    ExeclFileNameEdit = ShownBox(this, "ExeclFileNameEdit");
    ExeclFileNameEdit->setLayoutDirection(Qt::LeftToRight);
    ComboBox1 = NamedCombo(this, "ComboBox1");
    ComboBox1->setMinimumWidth(150);
    fileRow->addWidget(Edit3);
    fileRow->addWidget(cmd_ExcelOpenFileName);
    fileRow->addWidget(ExeclFileNameEdit, 1);
    fileRow->addSpacing(12);
    fileRow->addWidget(new QLabel(BdFormTexts::ImportSheet, this));
    fileRow->addWidget(ComboBox1);

    auto *adviceRow = new QHBoxLayout;
    Label22 = NamedLabel(this, "Label22", BdFormTexts::ImportAdvice);
    Label22->setWordWrap(true);
    QPalette warn = Label22->palette();
    warn.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
    Label22->setPalette(warn);
    Button1 = NamedButton(this, "Button1", BdFormTexts::ImportBackup);
    cmd_Transfer = NamedButton(this, "cmd_Transfer", BdFormTexts::ImportTransfer);
    QFont bold = cmd_Transfer->font();
    bold.setBold(true);
    cmd_Transfer->setFont(bold);
    cmd_Transfer->setMinimumWidth(110);
    qHelp_1 = new QToolButton(this);
    qHelp_1->setObjectName(QStringLiteral("qHelp_1"));
    qHelp_1->setText(QStringLiteral("?"));
    qHelp_1->setToolTip(BdFormTexts::ImportHelpHint);
    qHelp_1->setCursor(Qt::PointingHandCursor);
    qHelp_1->setFocusPolicy(Qt::NoFocus);
    adviceRow->addWidget(Label22, 1);
    adviceRow->addWidget(Button1);
    adviceRow->addWidget(cmd_Transfer);
    adviceRow->addWidget(qHelp_1);

    // The sheet on one side, the customers on the other.
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *sheetSide = new QWidget(split);
    auto *sheetBox = new QVBoxLayout(sheetSide);
    sheetBox->setContentsMargins(0, 0, 0, 0);
    auto *sheetCount = new QHBoxLayout;
    txt_Total_ExcelFile = CountBox(sheetSide, "txt_Total_ExcelFile");
    sheetCount->addWidget(new QLabel(BdFormTexts::ImportSheetRows, sheetSide));
    sheetCount->addWidget(txt_Total_ExcelFile);
    sheetCount->addStretch(1);
    m_sheetRows = new SheetRowsModel(this);
    DBGrid1 = new QTableView(sheetSide);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_sheetRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(140);
    sheetBox->addLayout(sheetCount);
    sheetBox->addWidget(DBGrid1, 1);

    auto *tableSide = new QWidget(split);
    auto *tableBox = new QVBoxLayout(tableSide);
    tableBox->setContentsMargins(0, 0, 0, 0);
    auto *tableCount = new QHBoxLayout;
    txt_Total = CountBox(tableSide, "txt_Total");
    tableCount->addWidget(new QLabel(BdFormTexts::ImportTableRows, tableSide));
    tableCount->addWidget(txt_Total);
    tableCount->addStretch(1);
    qry_Show = new SqlListModel(this);
    qry_Show->setQuery(Customers::listSql(false), CustomerLists::tableColumns());
    // The sort column is looked up by its field name, so that a change in the order of the shared
    // table columns does not alter the sorting.
    qry_Show->setDefaultOrder(ColumnIndex(qry_Show->columns(), QStringLiteral("idCust")));
    grd_Detail = new DataGrid(tableSide);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(qry_Show);
    tableBox->addLayout(tableCount);
    tableBox->addWidget(grd_Detail, 1);
    split->addWidget(sheetSide);
    split->addWidget(tableSide);

    auto *main = new QVBoxLayout(this);
    main->addLayout(fileRow);
    main->addLayout(adviceRow);
    main->addWidget(split, 1);

    connect(cmd_ExcelOpenFileName, &QPushButton::clicked, this, &Tfrm_Transfer_To_Customer::chooseFile);
    // activated comes only from a choice by the user. Filling the box in openWorkbook() therefore
    // does not open a sheet by itself, and that method calls openSheet() directly.
    connect(ComboBox1, &QComboBox::activated, this, [this] { openSheet(ComboBox1->currentText()); });
    connect(Button1, &QPushButton::clicked, this, [this] { FormHost::openModal(QStringLiteral("TBackUpForm"), this); });
    connect(cmd_Transfer, &QPushButton::clicked, this, &Tfrm_Transfer_To_Customer::transfer);
    connect(qHelp_1, &QToolButton::clicked, this, &Tfrm_Transfer_To_Customer::openHelp);
    FormBehaviour *conv = FormBehaviour::attach(this);
    addAction(conv->calculatorAction());

    refreshCustomers();
    resize(1300, 720);
}

// Defined here, where ExcelReader is a complete type. The header only forward declares it, and the
// unique_ptr could not delete it from there.
Tfrm_Transfer_To_Customer::~Tfrm_Transfer_To_Customer() = default;

// A mouse release on Edit3 opens the file dialog and is consumed; everything else goes on to
// QDialog.
bool Tfrm_Transfer_To_Customer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit3 && event->type() == QEvent::MouseButtonRelease) {
        chooseFile();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the list and its count up to date together; called on opening and after each transfer.
// The count comes from its own query and shows as 0 when that gives no value.
void Tfrm_Transfer_To_Customer::refreshCustomers()
{
    grd_Detail->refresh();
    const auto n = Customers::count();
    txt_Total->setText(QString::number(n.value_or(0)));
}

void Tfrm_Transfer_To_Customer::chooseFile()
{
    QFileDialog dialog(this, BdFormTexts::ImportChooseFile, QString(), CustomerFormTexts::ImportFileFilter);
    dialog.setObjectName(QStringLiteral("dlg_OpenFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Workbooks are looked for where the last Excel file was opened or saved.
    const QStringList chosen = FileChooser::run(dialog, QStringLiteral("xlsx"));
    // With nothing chosen, the workbook and sheet already on view stay as they are.
    if (chosen.isEmpty())
        return;
    openWorkbook(chosen.constFirst());
}

// Everything that belongs to the former workbook is dropped before the new one is tried. After a
// failure the window thus shows the path that was tried but no sheet, and transfer() refuses
// because m_sheet is empty.
bool Tfrm_Transfer_To_Customer::openWorkbook(const QString &path)
{
    ExeclFileNameEdit->setText(path);
    m_reader->close();
    m_sheet.clear();
    m_sheetRows->clear();
    ComboBox1->clear();
    txt_Total_ExcelFile->clear();
    // The sheet names are asked for only once the file has opened. A workbook that opens but lists
    // no sheets is treated like one that cannot be read.
    if (!m_reader->open(path) || m_reader->sheetNames().isEmpty()) {
        Msg::error(this, m_reader->errorMessage());
        return false;
    }
    ComboBox1->addItems(m_reader->sheetNames());
    ComboBox1->setCurrentIndex(0);
    return openSheet(ComboBox1->currentText());
}

// Reads the sheet in two passes: all rows are first collected as texts, then divided around the
// header row that checkHeader() finds. m_sheet, m_header and the grid are emptied first and set
// again only after a complete read, so a failed read leaves nothing that transfer() would accept.
bool Tfrm_Transfer_To_Customer::openSheet(const QString &sheet)
{
    m_sheet.clear();
    m_header = HeaderCheck();
    m_sheetRows->clear();
    txt_Total_ExcelFile->clear();
    if (!m_reader->isOpen())
        return false;
    // Every row is kept as text; which of them is the header is known once the first rows are in.
    QList<std::pair<int, QStringList>> all;
    bool ok = false;
    {
        // The inner block ends the wait box before an error message can open.
        WaitBox wait(CustomerFormTexts::ImportSheetLoading);
        ok = m_reader->forEachRow(sheet, [&](int row, const QVariantList &cells) {
            QStringList texts;
            texts.reserve(cells.size());
            // The column number goes along with the value, as cellText() takes both. Using the
            // conversion of ExcelSheetSource keeps the grid in line with the source that
            // transfer() hands to the import.
            for (int c = 0; c < cells.size(); ++c)
                texts << ExcelSheetSource::cellText(cells.at(c), c);
            // The row number given by the reader is kept beside the texts, because the header is
            // later found by that number and not by its place in the list.
            all.append({row, std::move(texts)});
            // Returning true asks the reader for the next row; no row ends the reading early.
            return true;
        });
    }
    if (!ok) {
        Msg::error(this, m_reader->errorMessage());
        return false;
    }
    // Only the first HeaderSearchRows collected rows are searched for the header; mid() simply
    // gives fewer when the sheet is shorter.
    m_header = CustomerImport::checkHeader(all.mid(0, CustomerImport::HeaderSearchRows));
    QStringList titles;
    QList<QStringList> rows;
    // Rows above the header are left out altogether. With the header in row 3, rows 1 and 2 are
    // dropped, row 3 gives the titles and row 4 onwards are customers. The texts are moved out, so
    // the collected list is of no use after this loop.
    for (auto &[row, texts] : all) {
        if (row == m_header.headerRow)
            titles = std::move(texts);
        else if (row > m_header.headerRow)
            rows << std::move(texts);
    }
    // The rows are passed as a copy, not moved, since their number is still needed for the count
    // box below. Qt lists share their data, so the copy is cheap.
    m_sheetRows->setRows(titles, rows);
    // Set last, as a filled m_sheet tells transfer() that a sheet has been read and its header
    // checked.
    m_sheet = sheet;
    txt_Total_ExcelFile->setText(QString::number(rows.size()));
    return true;
}

// Runs the import on the sheet last opened, then refreshes the customer list and shows the report.
// Both early returns give a default report, and nothing has been written by then.
ImportReport Tfrm_Transfer_To_Customer::transfer()
{
    if (m_sheet.isEmpty() || !m_reader->isOpen()) {
        Msg::info(this, BdTexts::ImportNoSheet);
        return ImportReport();
    }
    // A sheet laid out otherwise than the import reads it is told before anything is written.
    if (!m_header.matches() && !Msg::question(this, m_header.question()))
        return ImportReport();
    ImportReport report;
    {
        WaitBox wait(CustomerFormTexts::ImportRunning);
        wait.setProgress(0);
        // The source is built on the open reader and the sheet name, not on the texts in the grid,
        // so the reader must stay open for the whole run. The grid supplies only its row count.
        const ExcelSheetSource source(*m_reader, m_sheet);
        // Progress is turned into whole percent: 30 rows of 120 give 25. A total of 0 gives 0 and
        // avoids a division by zero. The header row found by openSheet() goes along, so that the
        // run and the grid start from the same row.
        report = CustomerImport::run(
            source, [&wait](int done, int all) { wait.setProgress(all > 0 ? done * 100 / all : 0); },
            Db::connection(), m_sheetRows->rowCount(), m_header.headerRow);
    }
    // Done for a failed run too, so that the list shows what the table holds by then. The wait box
    // has already closed with the block above.
    refreshCustomers();
    if (report.failed)
        Msg::warning(this, report.text());
    else
        Msg::info(this, report.text());
    return report;
}

// The settings are read anew at each click. A failed read is shown as an error, whereas settings
// that yield no page address only bring a notice; the browser is opened in neither case.
void Tfrm_Transfer_To_Customer::openHelp()
{
    // The help pages live on the site of the update server (an installation setting).
    QString error;
    const auto settings = InstallationSettings::load(Db::connection(), &error);
    if (!settings) {
        Msg::error(this, InstallationSettings::notReadMessage(error));
        return;
    }
    const QString page = InstallationSettings::pageOnSite(settings->updateServerUrl, QStringLiteral("/help/customer-import/"));
    if (page.isEmpty()) {
        Msg::info(this, CustomerFormTexts::ImportNoHelpSite);
        return;
    }
    QDesktopServices::openUrl(QUrl(page));
}
