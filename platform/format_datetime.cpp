#include "platform/exceptions.h"
#include "platform/format.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, 12> kShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kLongMonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kLongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kShortDateFormat = "mm/dd/yyyy";
constexpr const char* kLongDateFormat = "dddd, mmmm d, yyyy";
constexpr const char* kShortTimeFormat = "hh:nn";
constexpr const char* kLongTimeFormat = "hh:nn:ss";
constexpr const char* kTimeAM = "AM";
constexpr const char* kTimePM = "PM";

constexpr int64_t kMsPerDay = 86'400'000;
// 0001-01-01 and 9999-12-31 as days since 1899-12-30.
constexpr double kMinDate = -693593;
constexpr double kMaxDate = 2958466;

QDate Epoch() { return QDate(1899, 12, 30); }

// A date-time split into its day and the milliseconds into that day.
struct TParts {
    QDate date;
    int64_t ms = 0;
    int dayOfWeek = 0;  // 0 = Sunday

    explicit TParts(TDateTime value) {
        if (!(value > kMinDate - 1 && value < kMaxDate))
            throw EConvertError(QStringLiteral("Invalid date-time value %1").arg(value));
        int64_t days = int64_t(std::trunc(value));
        ms = std::llround(std::fabs(value - double(days)) * double(kMsPerDay));
        if (ms >= kMsPerDay) ++days, ms -= kMsPerDay;
        date = Epoch().addDays(days);
        dayOfWeek = date.dayOfWeek() % 7;
    }
    int Hour() const { return int(ms / 3'600'000); }
    int Minute() const { return int(ms / 60'000 % 60); }
    int Second() const { return int(ms / 1000 % 60); }
    int Millisecond() const { return int(ms % 1000); }
};

QString Number(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); }

bool StartsWithNoCase(const QString& text, qsizetype at, const char* prefix) {
    return text.mid(at).startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Length of an am/pm marker at `at`, 0 when none.
qsizetype MarkerLength(const QString& pattern, qsizetype at) {
    for (const char* marker : {"am/pm", "ampm", "a/p"})
        if (StartsWithNoCase(pattern, at, marker)) return qsizetype(qstrlen(marker));
    return 0;
}

// An "h" shows the 12-hour clock when an am/pm marker follows before the next "h".
bool TwelveHour(const QString& pattern, qsizetype from) {
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i].toLower();
        if (c == u'\'' || c == u'"') {
            const qsizetype close = pattern.indexOf(pattern[i], i + 1);
            i = close < 0 ? pattern.size() : close;
        } else if (c == u'h') {
            return false;
        } else if (MarkerLength(pattern, i) > 0) {
            return true;
        }
    }
    return false;
}

class TDateFormatter {
public:
    explicit TDateFormatter(const TParts& parts) : fParts(parts) {}

    QString Format(const QString& pattern) {
        QString out;
        bool afterHour = false;
        for (qsizetype i = 0; i < pattern.size();) {
            const QChar c = pattern[i];
            const QChar lower = c.toLower();
            if (const qsizetype marker = MarkerLength(pattern, i)) {
                out += Marker(pattern.mid(i, marker));
                i += marker;
                continue;
            }
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern[i + run].toLower() == lower) ++run;
            if (lower == u'\'' || lower == u'"') {
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? pattern.size() : close;
                out += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            switch (lower.unicode()) {
                case u'c':
                    out += Format(QString::fromLatin1(kShortDateFormat));
                    if (fParts.ms != 0) out += u' ' + Format(QString::fromLatin1(kLongTimeFormat));
                    run = 1;
                    break;
                case u'd': out += Day(int(std::min<qsizetype>(run, 6))); break;
                case u'm':
                    run = std::min<qsizetype>(run, 4);
                    out += afterHour && run <= 2 ? Number(fParts.Minute(), int(run)) : Month(int(run));
                    break;
                case u'y': out += run <= 2 ? Number(fParts.date.year() % 100, 2) : Number(fParts.date.year(), 4); break;
                case u'h':
                    run = std::min<qsizetype>(run, 2);
                    out += Number(Hour(TwelveHour(pattern, i + run)), int(run));
                    break;
                case u'n':
                    run = std::min<qsizetype>(run, 2);
                    out += Number(fParts.Minute(), int(run));
                    break;
                case u's':
                    run = std::min<qsizetype>(run, 2);
                    out += Number(fParts.Second(), int(run));
                    break;
                case u'z':
                    run = std::min<qsizetype>(run, 3);
                    out += Number(fParts.Millisecond(), run == 1 ? 1 : 3);
                    break;
                case u't':
                    run = std::min<qsizetype>(run, 2);
                    out += Format(QString::fromLatin1(run == 1 ? kShortTimeFormat : kLongTimeFormat));
                    break;
                default: out += pattern.mid(i, run); break;
            }
            if (lower.isLetter()) afterHour = lower == u'h';
            i += run;
        }
        return out;
    }

private:
    QString Day(int run) {
        switch (run) {
            case 1:
            case 2: return Number(fParts.date.day(), run);
            case 3: return QString::fromLatin1(kShortDayNames[std::size_t(fParts.dayOfWeek)]);
            case 4: return QString::fromLatin1(kLongDayNames[std::size_t(fParts.dayOfWeek)]);
            case 5: return Format(QString::fromLatin1(kShortDateFormat));
            default: return Format(QString::fromLatin1(kLongDateFormat));
        }
    }
    QString Month(int run) {
        const int month = fParts.date.month();
        if (run <= 2) return Number(month, run);
        return QString::fromLatin1((run == 3 ? kShortMonthNames : kLongMonthNames)[std::size_t(month - 1)]);
    }
    int Hour(bool twelveHour) const {
        const int h = fParts.Hour();
        return twelveHour ? (h % 12 == 0 ? 12 : h % 12) : h;
    }
    // "am/pm" and "a/p" keep the case written; "ampm" gives the AM/PM texts.
    QString Marker(const QString& marker) const {
        const bool pm = fParts.Hour() >= 12;
        if (marker.size() == 4) return QString::fromLatin1(pm ? kTimePM : kTimeAM);
        const qsizetype half = marker.size() / 2;
        return pm ? marker.mid(half + 1) : marker.left(half);
    }

    const TParts& fParts;
};

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const QDate date(year, month, day);
    if (year < 1 || year > 9999 || !date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    const double days = double(Epoch().daysTo(date));
    const double time = double(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / double(kMsPerDay);
    // Before the epoch the fraction still counts forward from the day's start.
    return days < 0 ? days - time : days + time;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond) {
    const TParts p(value);
    year = p.date.year();
    month = p.date.month();
    day = p.date.day();
    hour = p.Hour();
    minute = p.Minute();
    second = p.Second();
    millisecond = p.Millisecond();
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    const QTime t = value.time();
    const QDate d = value.date();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

std::optional<TDateTime> QtDateTimeValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return DateTimeFromQDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
        const QDate date = value.toDate();
        return EncodeDateTime(date.year(), date.month(), date.day());
    }
    return std::nullopt;
}

QDateTime DateTimeToQDateTime(TDateTime value) {
    const TParts p(value);
    return QDateTime(p.date, QTime::fromMSecsSinceStartOfDay(int(p.ms)));
}

QString FormatDateTime(const QString& pattern, TDateTime value) {
    const TParts parts(value);
    return TDateFormatter(parts).Format(pattern.isEmpty() ? QStringLiteral("c") : pattern);
}

QString DateToStr(TDateTime value) { return FormatDateTime(QString::fromLatin1(kShortDateFormat), value); }
QString TimeToStr(TDateTime value) { return FormatDateTime(QString::fromLatin1(kLongTimeFormat), value); }
QString DateTimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("c"), value); }
