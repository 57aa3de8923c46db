#include "catalog/index_switch.h"

#include <QDebug>

#include <exception>

namespace catalog {

void restoreOrClose(db::Table &table, const std::function<void()> &restore) noexcept
{
    try {
        restore();
        return;
    } catch (const std::exception &e) {
        qWarning().noquote() << "catalog: table" << QString::fromStdString(table.tableName())
                             << "could not be put back and is closed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "catalog: table" << QString::fromStdString(table.tableName())
                             << "could not be put back and is closed";
    }
    try {
        table.close();
    } catch (...) {
        // Closing drops the row buffer and the statement; nothing is left to undo.
    }
}

} // namespace catalog
