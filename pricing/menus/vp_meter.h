#pragma once

// TdlgVPMeter: the progress window of the File menu's export and backup. It is shown without
// waiting and, while the quote store writes a set, its timer copies the percentage and the
// caption the store publishes into the window.

#include "platform/ui/meter.h"

#include <string>

class QTimer;

class TdlgVPMeter : public ui::ProgressMeter
{
public:
    explicit TdlgVPMeter(QWidget *parent = nullptr);

    // The timer follows the quote store's meter only for type "VP".
    void pSetMeterType(const std::string &InValue);
    // Empties the caption, sets the bar to 0, shows the window and lets it paint.
    void FormShow();
    // Every 200 ms while shown: the store's percentage and caption, for type "VP".
    void Timer1Timer();

    QTimer *Timer1 = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    std::string m_meterType;
};
