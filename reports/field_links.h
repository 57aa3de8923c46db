#pragma once

// Editors bound to a column of a table's current row, as the review dialogs use them. An
// editor shows the column when the dialog loads it; a change the dealer makes goes into the
// row at once (the row enters its edit state), and stays there until the dialog posts or
// cancels the row. Numbers are written in the C locale; a text that is not a number is
// refused with a message and the editor shows the stored value again.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace db {
class Table;
}

namespace reports {

class FieldLinks
{
public:
    enum class Kind { Text, Number };

    void link(QLineEdit *edit, db::Table &table, std::string field, Kind kind = Kind::Text);
    void link(QComboBox *combo, db::Table &table, std::string field);
    void link(QCheckBox *box, db::Table &table, std::string field);

    // Shows every column's stored value.
    void load();
    // Writes what the dealer changed in an editor since it was loaded (an editor still being
    // typed in included); false when a number was refused.
    bool store();

private:
    struct Link
    {
        std::function<void()> load;
        std::function<bool()> store;
    };
    std::vector<Link> m_links;
    bool m_loading = false;
};

// Puts the table's current row in its edit state unless it is in one.
void beginEdit(db::Table &table);
// Posts the row when it is being edited or inserted.
void postPending(db::Table &table);

} // namespace reports
