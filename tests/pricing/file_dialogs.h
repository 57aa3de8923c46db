#pragma once

// A file dialog filled in from the keyboard: the dealer opens the file's folder, clears the name
// field and types the file's name until the field reads it whole, with the field's completion
// list up, and presses Enter.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

namespace pricing_test {

inline int typeNameAndEnter(QDialog &d, const std::filesystem::path &file)
{
    auto &dialog = static_cast<QFileDialog &>(d);
    dialog.show();
    auto *model = dialog.findChild<QFileSystemModel *>();
    auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
    if (!model || !name || !name->completer()) {
        ADD_FAILURE() << "no file list or name field in " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    const QString folder = QString::fromStdString(file.parent_path().string());
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder);
    // The folder's names arrive from the model's reader thread; completion waits for them.
    while (model->rowCount(model->index(folder)) == 0 && loaded.wait()) {
    }
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    // The field completes a name by itself once only one file matches.
    const QString whole = QString::fromStdString(file.filename().string());
    while (name->text() != whole && whole.startsWith(name->text()))
        QTest::keyClicks(name, whole.at(name->text().size()));
    EXPECT_EQ(name->text(), whole);
    EXPECT_TRUE(name->completer()->popup()->isVisible()) << "no completion list while typing";
    QTest::keyClick(name, Qt::Key_Return);
    return dialog.result();
}

} // namespace pricing_test
