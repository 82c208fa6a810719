// Computed rows held in memory, in the list grid: title clicks sort by the shown values with the
// marks, the search box finds rows by what the grid shows, the footer shows the owner's totals, and
// export and print take every row in the order shown.
#include "common/textutil.h"
#include "modalanswers.h"
#include "pdftext.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/memorylistmodel.h"
#include "platform/platformtexts.h"
#include "platform/output/reportdocument.h"
#include "platform/output/reportrenderer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Form
{
    QWidget window;
    DataGrid *grid = nullptr;
    QLineEdit *search = nullptr;
    QLabel *label = nullptr;
    MemoryListModel model;

    Form()
    {
        window.setLayoutDirection(Qt::RightToLeft);
        grid = new DataGrid(&window);
        search = new QLineEdit(&window);
        label = new QLabel(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(search);
        layout->addWidget(grid);
        model.setColumns({ListColumn::text(QStringLiteral("InsNo"), QStringLiteral("شماره")),
                          ListColumn::text(QStringLiteral("CustName"), QStringLiteral("بیمه گذار")),
                          ListColumn::money(QStringLiteral("Payment"), QStringLiteral("مبلغ"), 110, true),
                          ListColumn::hidden(QStringLiteral("Key"))});
        model.setDefaultOrder(0);
        grid->setListModel(&model);
        grid->setSearchBox(search, label);
        grid->setFooterVisible(true);
        window.resize(600, 400);
        window.show();
    }

    void clickTitle(int column)
    {
        QHeaderView *h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }
    QString column(int c) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.shownText(r, c);
        return out.join(u' ');
    }
};

QList<QVariantList> rows()
{
    // Amounts as computed: 10.4 and 10.3 both show 10 and keep their order when sorted by it.
    return {{QStringLiteral("30"), QStringLiteral("یزدی,علی"), 10.4, 1},
            {QStringLiteral("10"), QStringLiteral("پارسا,مینا"), -2.5, 2},
            {QStringLiteral("20"), QStringLiteral("بهاری,رضا"), 10.3, 3},
            {QStringLiteral("11"), QStringLiteral("كاظمی,سارا"), 1500000.0, 4}};
}

} // namespace

class TestMemoryGrid : public QObject
{
    Q_OBJECT
private slots:
    void titleClicksSortByShownValues()
    {
        Form f;
        f.model.setRows(rows());
        QCOMPARE(f.label->text(), PlatformTexts::SearchLabelPrefix + QStringLiteral("'شماره'"));
        QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("شماره")); // no mark yet
        QCOMPARE(f.column(2), QStringLiteral("10 3 - 10 1,500,000"));

        f.clickTitle(2);
        QCOMPARE(f.model.headerData(2, Qt::Horizontal).toString(), PlatformTexts::SortUpMark + QStringLiteral("مبلغ"));
        QCOMPARE(f.column(0), QStringLiteral("10 30 20 11"));
        f.clickTitle(2);
        QCOMPARE(f.model.headerData(2, Qt::Horizontal).toString(), PlatformTexts::SortDownMark + QStringLiteral("مبلغ"));
        QCOMPARE(f.column(0), QStringLiteral("11 30 20 10"));
        // Names in Persian alphabet order: پ after ب, ی last.
        f.clickTitle(1);
        QCOMPARE(f.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("مبلغ"));
        QCOMPARE(f.column(0), QStringLiteral("20 10 11 30"));
        QCOMPARE(f.label->text(), PlatformTexts::SearchLabelPrefix + QStringLiteral("'بیمه گذار'"));
        // A new run starts again in the given order, without marks.
        f.model.setRows(rows());
        QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("بیمه گذار"));
        QCOMPARE(f.column(0), QStringLiteral("30 10 20 11"));
    }

    void searchFindsByShownValue()
    {
        Form f;
        f.model.setRows(rows());
        f.clickTitle(1);
        f.search->setText(QStringLiteral("کاظ")); // typed with keheh, stored with kaf
        QCOMPARE(f.grid->currentValue(QStringLiteral("Key")).toInt(), 4);
        f.search->setText(QStringLiteral("زهره")); // nothing: the row stays
        QCOMPARE(f.grid->currentValue(QStringLiteral("Key")).toInt(), 4);
        f.clickTitle(2);
        f.search->setText(QStringLiteral("۱,۵۰۰,۰۰۰"));
        QCOMPARE(f.grid->currentValue(QStringLiteral("Key")).toInt(), 4);
        f.search->setText(QStringLiteral("10"));
        QCOMPARE(f.grid->currentValue(QStringLiteral("Key")).toInt(), 3); // the first row showing 10
    }

    void footerExportAndPrintTakeEveryRow()
    {
        Form f;
        f.model.setRows(rows());
        f.model.setColumnTotal(2, 1500018.2);
        f.grid->refresh();
        QCOMPARE(f.grid->footerText(2), QStringLiteral("1,500,018"));
        QCOMPARE(f.grid->footerText(0), PlatformTexts::TotalCountPrefix + QStringLiteral("4"));
        f.clickTitle(0);

        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("rows.xlsx"));
        {
            ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(chosen),
                            ModalAnswers::button(QMessageBox::Ok)});
            QVERIFY(f.grid->exportToExcel());
            QVERIFY(a.done());
        }
        ExcelReader r;
        QVERIFY(r.open(chosen));
        QStringList first;
        r.forEachRow(r.sheetNames().value(0), [&](int, const QVariantList &cells) {
            first << cells.value(0).toString();
            return true;
        });
        QCOMPARE(first, (QStringList{QStringLiteral("شماره"), QStringLiteral("10"), QStringLiteral("11"),
                                     QStringLiteral("20"), QStringLiteral("30")}));

        // The printed list reads the rows in the order the grid shows them.
        {
            ReportDocument doc;
            doc.addTable(ReportTable::forList(f.model));
            ReportRenderer r(doc);
            QVERIFY(r.prepare());
            QCOMPARE(r.document().field(ReportDocument::PrintedRows), QStringLiteral("4"));
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
            QVERIFY(r.writePdf(pdf));
            const QString text = PdfFlatText(pdf);
            QVERIFY(text.indexOf(QStringLiteral("10")) < text.indexOf(QStringLiteral("30")));
        }

        // No run: nothing to count, sort or find.
        f.model.clear();
        QCOMPARE(f.model.rowCount(), 0);
        QVERIFY(!f.model.isActive());
        QCOMPARE(f.model.findRow(QStringLiteral("1")), -1);
    }

    // A column that fits its values shows a long value whole once its row is in view, however far
    // down a long list of computed rows it is, and a new run starts again from the column's width.
    void longListColumnsFitRowsInView()
    {
        Form f;
        f.model.setColumns({ListColumn::text(QStringLiteral("InsNo"), QStringLiteral("شماره"), 40).withFitToValues(),
                            ListColumn::text(QStringLiteral("CustName"), QStringLiteral("بیمه گذار"))});
        const QString longNo = QStringLiteral("1401/2137/1000/123456");
        QList<QVariantList> many;
        for (int r = 0; r < 5000; ++r)
            many << QVariantList{r == 4900 || r == 3 ? longNo : QString::number(r), QStringLiteral("نام")};
        const auto whole = [&f](int row) {
            return f.grid->columnWidth(0) >= f.grid->sizeHintForIndex(f.model.index(row, 0)).width();
        };
        f.model.setRows(many);
        QVERIFY(whole(3));
        f.model.setRows({{QStringLiteral("1")}, {QStringLiteral("2")}});
        const int own = f.grid->columnWidth(0);
        many[3][0] = QStringLiteral("3");
        f.model.setRows(many);
        QCOMPARE(f.grid->columnWidth(0), own);
        f.grid->scrollTo(f.model.index(4900, 0));
        QVERIFY(whole(4900));
        QVERIFY(f.grid->columnWidth(0) > own);
    }

    void rowColourMarksRows()
    {
        MemoryListModel m;
        m.setColumns({ListColumn::money(QStringLiteral("Payment"), QStringLiteral("مبلغ"))});
        m.setRowColor([&m](int r) {
            return m.value(r, 0).toDouble() < 0 ? QVariant(QColor(255, 157, 255)) : QVariant();
        });
        m.setRows({{100.0}, {-5.0}});
        QVERIFY(!m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 157, 255));
    }
};

QTEST_MAIN(TestMemoryGrid)
#include "tst_memorygrid.moc"
