#pragma once

#include <QLocale>

// Sets the default locale for the lifetime of the object.
class TScopedLocale {
public:
    explicit TScopedLocale(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    ~TScopedLocale() { QLocale::setDefault(fOld); }
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

private:
    QLocale fOld;
};
