#include "platform/exceptions.h"
#include "platform/format.h"

#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FormatFloat, PatternsShapeTheNumber) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        // The platform's documented table.
        {"0", 1234, "1234"}, {"0", -1234, "-1234"}, {"0", 0.5, "1"}, {"0", 0, "0"},
        {"0.00", 1234, "1234.00"}, {"0.00", -1234, "-1234.00"}, {"0.00", 0.5, "0.50"}, {"0.00", 0, "0.00"},
        {"#.##", 1234, "1234"}, {"#.##", -1234, "-1234"}, {"#.##", 0.5, ".5"}, {"#.##", 0, ""},
        {"#,##0.00", 1234, "1,234.00"}, {"#,##0.00", -1234, "-1,234.00"}, {"#,##0.00", 0.5, "0.50"},
        {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"}, {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},
        {"#,##0.00;;Zero", -1234, "-1,234.00"}, {"#,##0.00;;Zero", 0, "Zero"},
        {"0.000E+00", 1234, "1.234E+03"}, {"0.000E+00", -1234, "-1.234E+03"},
        {"0.000E+00", 0.5, "5.000E-01"}, {"0.000E+00", 0, "0.000E+00"},
        {"#.###E-0", 1234, "1.234E3"}, {"#.###E-0", 0.5, "5E-1"}, {"#.###E-0", 0, "0E0"}, {"00.0E+0", 0, "00.0E+0"}, {"00.0E+0", 123.45, "12.3E+1"},
        {"0.0E+00", 9.96, "1.0E+01"}, {"0.0e-00", 0.000123, "1.2e-04"},
        // Leading zeros, optional decimals, grouping of long numbers.
        {"000", 7, "007"}, {"000", 12345, "12345"}, {"0.0", 2.04, "2.0"}, {"0.0", 2.05, "2.1"},
        {"0.0#", 1.5, "1.5"}, {"0.0#", 1.25, "1.25"}, {"0.0#", 1.256, "1.26"}, {"#,##0", 1234567.4, "1,234,567"},
        {"#,##0", -999, "-999"}, {"#,##0", 1000, "1,000"},
        // Halves away from zero, as the value is written.
        {"0", 2.5, "3"}, {"0", -2.5, "-3"}, {"0.00", 2.675, "2.68"}, {"0.00", 1.005, "1.01"},
        {"0.0", 9.96, "10.0"}, {"0.0", -0.04, "0.0"},
        // Literals keep their places.
        {"'No. '000", 42, "No. 042"}, {"0\" kg\"", 3, "3 kg"}, {"00-00", 1234, "12-34"},
        {"00-00", 123456, "1234-56"}, {"$#,##0.00", 1234.5, "$1,234.50"}, {"0%", 50, "50%"},
        {"", 1.5, "1.5"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text))
            << c.pattern << " " << c.value;
}

TEST(FormatFloat, LongIntegersKeepAllDigits) {
    EXPECT_EQ(FormatFloat("0", 12345678901234567.0), "12345678901234568");
    EXPECT_EQ(FormatFloat("#,##0", 1e18), "1,000,000,000,000,000,000");
}

TEST(FloatToStr, GeneralFormKeepsFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1.25E-7"},
        {12.3f, "12.3000001907349"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        // rounding up would pass the largest double
        {std::numeric_limits<double>::max(), "1.79769313486231E308"},
        {-std::numeric_limits<double>::max(), "-1.79769313486231E308"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(FloatToStr, TheLargestDoublesReadBack) {
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1.7976931348623e308}) {
        const double back = StrToFloat(FloatToStr(v));
        EXPECT_TRUE(std::isfinite(back)) << v;
        EXPECT_NEAR(back / v, 1.0, 1e-14) << v;
    }
}

TEST(StrToNumber, ReadsNumbersAndRaisesOnOtherTexts) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -17"), -17);
    EXPECT_EQ(StrToInt("+5"), 5);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToFloat(" 1.5 "), 1.5);
    EXPECT_EQ(StrToFloat("-.5e1"), -5.0);
    EXPECT_EQ(StrToFloat("3."), 3.0);
    EXPECT_EQ(StrToFloat("12"), 12.0);
}

TEST(StrToNumber, NonNumbersRaiseConvertErrorWithTheText) {
    for (const char* text :
         {"abc", "", " ", "12a", "1 2", "2147483648", "-2147483649", "1.5", "--1", "+-1", "$", "0x", "12 ", "٣"}) {
        try {
            StrToInt(QString::fromUtf8(text));
            ADD_FAILURE() << text << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
    for (const char* text : {"abc", "", ".", "1,5", "1e", "1e+", "inf", "nan", "0x10", "1.2.3", "e5"}) {
        try {
            StrToFloat(QString::fromUtf8(text));
            ADD_FAILURE() << text << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromUtf8(text)));
        }
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToFloat("1e400"), EConvertError);
    EXPECT_THROW(StrToFloat("-1e99999"), EConvertError);
    EXPECT_EQ(StrToFloat("1e-400"), 0.0);
    EXPECT_EQ(StrToFloat("-123.0e-99999999999999999999"), 0.0);
    EXPECT_THROW(StrToFloat("0.00001e315"), EConvertError);
    EXPECT_EQ(StrToFloat("0.00001e-320"), 0.0);
    EXPECT_EQ(StrToFloat("4.9e-324"), 4.9e-324);
    int32_t i = 9;
    EXPECT_FALSE(TryStrToInt("x", i));
    EXPECT_EQ(i, 9);
    double d = 0;
    EXPECT_TRUE(TryStrToFloat("2.5", d));
    EXPECT_EQ(d, 2.5);
}

TEST(DateTime, CountsDaysFromTheEpoch) {
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDateTime(2024, 2, 29, 18), 45351.75);
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25);
    EXPECT_THROW(EncodeDateTime(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDateTime(2023, 1, 1, 24), EConvertError);
    EXPECT_THROW(EncodeDateTime(0, 1, 1), EConvertError);
}

TEST(DateTime, DecodesWhatWasEncoded) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    const Case cases[] = {{1899, 12, 30, 0, 0, 0, 0},
                          {2024, 2, 29, 23, 59, 59, 999},
                          {1, 1, 1, 12, 0, 0, 1},
                          {9999, 12, 31, 23, 59, 59, 999},
                          {1850, 6, 15, 6, 30, 0, 0}};
    for (const Case& c : cases) {
        int y, mo, d, h, mi, s, ms;
        DecodeDateTime(EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), y, mo, d, h, mi, s, ms);
        EXPECT_EQ(std::tie(y, mo, d, h, mi, s, ms), std::tie(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms)) << c.y;
    }
    EXPECT_THROW(FormatDateTime("yyyy", std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(FormatDateTime("yyyy", 1e300), EConvertError);
}

TEST(DateTime, ConvertsToAndFromQDateTime) {
    const QDateTime qt(QDate(2021, 7, 4), QTime(13, 5, 9, 250));
    const TDateTime value = DateTimeFromQDateTime(qt);
    EXPECT_EQ(value, EncodeDateTime(2021, 7, 4, 13, 5, 9, 250));
    EXPECT_EQ(DateTimeToQDateTime(value), qt);
}

TEST(FormatDateTime, PatternsShapeTheDate) {
    const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);  // a Tuesday
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
        {"h:n:s.z", "14:7:9.45"},
        {"hh:mm", "14:07"},
        {"h:mm am/pm", "2:07 pm"},
        {"hh AM/PM", "02 PM"},
        {"h a/p", "2 p"},
        {"h ampm", "2 PM"},
        {"'Day' d \"of\" mmmm", "Day 5 of March"},
        {"ddddd", "03/05/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"c", "03/05/2024 14:07:09"},
        {"", "03/05/2024 14:07:09"},
        {"yyyy", "2024"},
        {"y", "24"},
        {"mm 'x' hh", "03 x 14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), value), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(FormatDateTime, TwelveHourClockAroundMidnightAndNoon) {
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeDateTime(2024, 1, 1, 0)), "12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeDateTime(2024, 1, 1, 12)), "12 pm");
    EXPECT_EQ(FormatDateTime("h:nn", EncodeDateTime(2024, 1, 1, 0)), "0:00");
}

TEST(FormatDateTime, DateOnlyValuesOmitTheTime) {
    const TDateTime date = EncodeDateTime(1999, 12, 31);
    EXPECT_EQ(FormatDateTime("c", date), "12/31/1999");
    EXPECT_EQ(DateToStr(date), "12/31/1999");
    EXPECT_EQ(DateTimeToStr(date + 0.5), "12/31/1999 12:00:00");
    EXPECT_EQ(TimeToStr(date + 0.5), "12:00:00");
}

TEST(FormatDateTime, MillisecondsRoundIntoTheNextDay) {
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", EncodeDateTime(2024, 1, 1) - 1e-10), "2024-01-01 00:00:00");
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEnds) {
    EXPECT_EQ(Trim(QString::fromUtf8("\t\x01 Line001 \r\n\x1f")), "Line001");
    EXPECT_EQ(Trim(QString::fromUtf8("a\tb")), "a\tb");
    EXPECT_EQ(Trim(QString::fromUtf8("\xc2\xa0x\xc2\xa0")), QString::fromUtf8("\xc2\xa0x\xc2\xa0"));
    EXPECT_EQ(Trim(" \x02 "), "");
}
