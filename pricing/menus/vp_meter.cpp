/*
 * Shows a progress window without blocking. FormShow starts a 200 ms timer, and each tick copies
 * the quote store's meter percentage and caption into the window when the type set by
 * pSetMeterType is "VP". Hiding the window stops the timer.
 */
#include "pricing/menus/vp_meter.h"

#include "quotes/quote.h"

#include <QCoreApplication>
#include <QTimer>

TdlgVPMeter::TdlgVPMeter(QWidget *parent) : ui::ProgressMeter(parent)
{
    setObjectName("dlgVPMeter");
    setWindowFlag(Qt::FramelessWindowHint);
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TdlgVPMeter::pSetMeterType(const std::string &InValue)
{
    m_meterType = InValue;
}

void TdlgVPMeter::FormShow()
{
    start(QString(), QString());
    Timer1->start();
    // Lets the window paint before the caller goes back to its long work.
    QCoreApplication::processEvents();
}

void TdlgVPMeter::Timer1Timer()
{
    // Any other meter type, or no quote store, leaves the bar and title as they are.
    if (m_meterType != "VP" || !Quote)
        return;
    setPercent(Quote->fGetMeterPercentage());
    setWindowTitle(QString::fromStdString(Quote->fGetMeterCaption()));
}

void TdlgVPMeter::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    ui::ProgressMeter::hideEvent(event);
}
