#pragma once

// A small non-modal progress window: a caption, one line of text and a bar from 0 to 100 %,
// as used while quotes are backed up or exported. Shown without blocking; each update
// repaints at once, so it stays current while the main thread works.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace ui {

class ProgressMeter : public QDialog
{
public:
    explicit ProgressMeter(QWidget *parent = nullptr);

    // Sets the caption and text, resets the bar to 0 and shows the window.
    void start(const QString &caption, const QString &text);
    // Sets the bar (clamped to 0..100) and repaints.
    void setPercent(int percent);
    void setText(const QString &text);
    int percent() const;
    QString text() const;
    // Hides the window.
    void finish();

private:
    QLabel *m_label;
    QProgressBar *m_bar;
};

} // namespace ui
