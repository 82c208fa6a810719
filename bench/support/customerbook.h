// The customer workbook the import benchmarks read: an office's customer list of 24 columns by
// position, one customer a row (mostly distinct texts, as a real list has), written as .xlsx.
#pragma once

#include <QString>
#include <QStringList>

// The cells of the customer `i` (from 1).
QStringList customerSheetRow(int i);
// How the texts are stored: inline in the sheet (the program's own export) or in the shared
// strings (as a spreadsheet program saves them).
enum class BookTexts { Inline, Shared };
// Writes a workbook with a title row and `rows` customers; false when it cannot be written.
bool writeCustomerBook(const QString &path, int rows, BookTexts texts = BookTexts::Inline);
