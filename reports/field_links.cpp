/*
 * Binds line edits, combo boxes and check boxes to one column each of a table's current row. Each
 * link holds a load closure, which shows the stored value and clears a shared dirty flag, and a
 * store closure, which writes only when that flag shows a change by the user. Line edits write
 * when editing finishes; combo boxes and check boxes write on every change. FieldLinks::load sets
 * m_loading so that the signals fired while editors are filled are not taken as changes by the
 * user.
 */
#include "reports/field_links.h"

#include "platform/db/table.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"

#include <memory>

namespace reports {

void beginEdit(db::Table &table)
{
    if (table.state() == db::Table::State::Browse)
        table.edit();
}

void postPending(db::Table &table)
{
    const db::Table::State s = table.state();
    if (s == db::Table::State::Edit || s == db::Table::State::Insert)
        table.post();
}

void FieldLinks::link(QLineEdit *edit, db::Table &table, std::string field, Kind kind)
{
    // A null number shows as empty text, not as 0. The table is captured by reference, so it must
    // outlive the editor's connections.
    auto shown = [&table, field, kind] {
        const db::Field f = table.field(field);
        if (kind == Kind::Number)
            return f.isNull() ? QString()
                              : QString::fromStdString(text::formatGeneral(f.asDouble()));
        return QString::fromStdString(f.asString());
    };
    auto dirty = std::make_shared<bool>(false);
    // textEdited fires only for typing, not for setText, so load's own setText never marks the
    // editor dirty.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [dirty] { *dirty = true; });
    Link l;
    l.load = [edit, shown, dirty] {
        edit->setText(shown());
        *dirty = false;
    };
    l.store = [edit, &table, field, kind, shown, dirty] {
        // Only what the dealer changed goes in: the row may have changed since it was shown.
        if (!*dirty)
            return true;
        *dirty = false;
        const QString now = edit->text();
        // Text equal to the display of the stored value is not written, so the row does not enter
        // its edit state for an unchanged field.
        if (now == shown())
            return true;
        if (kind == Kind::Number) {
            const std::string typed = now.trimmed().toStdString();
            // An emptied number field stores 0, not null; text such as "abc" is refused.
            const std::optional<double> number =
                typed.empty() ? std::optional<double>(0) : text::parseDouble(typed);
            if (!number) {
                ui::prompts().error("'" + typed + "' is not a valid number.");
                edit->setText(shown());
                return false;
            }
            beginEdit(table);
            table.field(field).set(*number);
        } else {
            beginEdit(table);
            table.field(field).set(now.toStdString());
        }
        return true;
    };
    // The connection holds a copy of the store closure, which shares the dirty flag with the
    // link's own copy through the shared_ptr.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, store = l.store] {
        if (!m_loading)
            store();
    });
    m_links.push_back(std::move(l));
}

void FieldLinks::link(QComboBox *combo, db::Table &table, std::string field)
{
    auto dirty = std::make_shared<bool>(false);
    Link l;
    l.load = [combo, &table, field, dirty] {
        combo->setEditText(QString::fromStdString(table.field(field).asString()));
        *dirty = false;
    };
    l.store = [combo, &table, field, dirty] {
        if (!*dirty)
            return true;
        *dirty = false;
        const std::string now = combo->currentText().toStdString();
        if (now != table.field(field).asString()) {
            beginEdit(table);
            table.field(field).set(now);
        }
        return true;
    };
    // Every text change writes at once; the dirty flag is set first so that store does not return
    // early.
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [this, dirty, store = l.store] {
        if (m_loading)
            return;
        *dirty = true;
        store();
    });
    m_links.push_back(std::move(l));
}

void FieldLinks::link(QCheckBox *box, db::Table &table, std::string field)
{
    auto dirty = std::make_shared<bool>(false);
    Link l;
    l.load = [box, &table, field, dirty] {
        box->setChecked(table.field(field).asBool());
        *dirty = false;
    };
    l.store = [box, &table, field, dirty] {
        if (!*dirty)
            return true;
        *dirty = false;
        if (box->isChecked() != table.field(field).asBool()) {
            beginEdit(table);
            table.field(field).set(box->isChecked());
        }
        return true;
    };
    QObject::connect(box, &QCheckBox::toggled, box, [this, dirty, store = l.store] {
        if (m_loading)
            return;
        *dirty = true;
        store();
    });
    m_links.push_back(std::move(l));
}

void FieldLinks::load()
{
    m_loading = true;
    for (const Link &l : m_links)
        l.load();
    m_loading = false;
}

bool FieldLinks::store()
{
    bool ok = true;
    for (const Link &l : m_links)
        ok = l.store() && ok;
    return ok;
}

} // namespace reports
