/*
 * A non-modal progress window whose label and bar are children of the dialog, so Qt deletes them
 * along with it. Each setter repaints the changed widget at once instead of leaving it to the
 * event loop.
 */
#include "platform/ui/meter.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

ProgressMeter::ProgressMeter(QWidget *parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setModal(false);
    m_bar->setRange(0, 100);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    setMinimumWidth(320);
}

void ProgressMeter::start(const QString &caption, const QString &text)
{
    setWindowTitle(caption);
    m_label->setText(text);
    m_bar->setValue(0);
    show();
    // repaint draws at once, so the window appears even while the main thread keeps working
    // without returning to the event loop.
    repaint();
}

void ProgressMeter::setPercent(int percent)
{
    // QProgressBar ignores a value outside its range, so clamping makes 130 show as a full bar
    // instead of leaving the old value.
    m_bar->setValue(std::clamp(percent, 0, 100));
    m_bar->repaint();
}

void ProgressMeter::setText(const QString &text)
{
    m_label->setText(text);
    m_label->repaint();
}

int ProgressMeter::percent() const
{
    return m_bar->value();
}

QString ProgressMeter::text() const
{
    return m_label->text();
}

void ProgressMeter::finish()
{
    hide();
}

} // namespace ui
