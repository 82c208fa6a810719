// Persian for the texts of Qt's own dialogs that Qt's Persian translation leaves in English (the
// print dialog's page choice, its double-sided printing, the printer's properties), and for the
// printer types the print system itself reports in English ("Local Raw Printer").
#pragma once

#include <QString>
#include <QTranslator>

class QtPersianTexts : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Installed after Qt's own translation, so that it is asked first; it answers only the texts of
    // its table and leaves every other text to Qt's.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // The printer type as the print system names it, in Persian where it is one of the print
    // system's own words; a maker's model name is left as it is.
    static QString printerType(const QString &reported);
};
