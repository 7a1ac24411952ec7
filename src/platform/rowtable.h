#pragma once
// The program's tables of rows to read, not to type in (runs found, records,
// shoes, splits, laps): named for tests and screen readers, no row numbers, no
// editing, one whole row selected at a time. Each window adds what sets its
// table apart (column widths, where Tab goes).

#include <QString>
#include <QStringList>

class QTableWidget;

namespace stw {

void SetUpRowTable(QTableWidget* table, const QString& objectName, const QString& accessibleName,
                   const QStringList& headers);

}  // namespace stw
