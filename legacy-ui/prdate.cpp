/*
 * Loads a date editor with the day of a date-time value and turns the chosen day back into one.
 */
#include "legacy-ui/prdate.h"

#include "component/kzv_control.h"

#include <QDateEdit>
#include <QFrame>

TFIntroDate::TFIntroDate(QWidget* aParent)
    : TZVIntroForm(344, aParent), DTDate(KZVControl<QDateEdit>(PanInput, "DTDate")) {
    DTDate->setCalendarPopup(true);
    DTDate->setDisplayFormat(DTDate->locale().dateFormat(QLocale::LongFormat));
    PlaceInput(DTDate, 324);
}

void TFIntroDate::IniEditor(const QString& ATitle, TDateTime AValue) {
    IniForm(ATitle);
    // The time of day is dropped here: a value at 18:30 comes back from Fecha at 0:00.
    DTDate->setDate(DateTimeToQDateTime(AValue).date());
}

TDateTime TFIntroDate::Fecha() const {
    const QDate day = DTDate->date();
    return EncodeDateTime(day.year(), day.month(), day.day());
}
