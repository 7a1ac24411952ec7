/*
 * Prepares a table the caller already owns as a read-only list of rows, leaving the rows
 * themselves to the caller.
 */
#include "platform/rowtable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace stw {

void SetUpRowTable(QTableWidget* table, const QString& objectName, const QString& accessibleName,
                   const QStringList& headers) {
  table->setObjectName(objectName);
  table->setAccessibleName(accessibleName);
  // The columns have to exist before the labels, which are given only to columns the table already
  // has.
  table->setColumnCount(static_cast<int>(headers.size()));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
}

}  // namespace stw
