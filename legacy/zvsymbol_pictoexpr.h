#pragma once

#include <cstdint>
#include <string_view>

// Coordinates of the pictogram tables: a sum of terms such as "S-d5+h14-w3",
// "7d20" (7 x d20) or "71%" (Round(71 x S / 100)); a bare number is a constant.

enum class TZVPictoUnit : uint8_t {
    One,
    S,
    D2,
    D3,
    D4,
    D5,
    D6,
    D8,
    D10,
    D12,
    D14,
    D16,
    D20,
    D40,
    D50,
    H10,
    H14,
    H20,
    W3,
    Percent
};

struct TZVPictoTerm {
    int32_t Factor = 1;
    TZVPictoUnit Unit = TZVPictoUnit::One;
};

namespace zvpictoexpr {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The unit named by aName ("S", "d20", "h14", "w3"); false for any other name.
constexpr bool UnitNamed(std::string_view aName, TZVPictoUnit& aUnit) {
    struct Name {
        std::string_view Text;
        TZVPictoUnit Unit;
    };
    constexpr Name kNames[] = {{"S", TZVPictoUnit::S},     {"d2", TZVPictoUnit::D2},   {"d3", TZVPictoUnit::D3},
                               {"d4", TZVPictoUnit::D4},   {"d5", TZVPictoUnit::D5},   {"d6", TZVPictoUnit::D6},
                               {"d8", TZVPictoUnit::D8},   {"d10", TZVPictoUnit::D10}, {"d12", TZVPictoUnit::D12},
                               {"d14", TZVPictoUnit::D14}, {"d16", TZVPictoUnit::D16}, {"d20", TZVPictoUnit::D20},
                               {"d40", TZVPictoUnit::D40}, {"d50", TZVPictoUnit::D50}, {"h10", TZVPictoUnit::H10},
                               {"h14", TZVPictoUnit::H14}, {"h20", TZVPictoUnit::H20}, {"w3", TZVPictoUnit::W3}};
    for (const Name& n : kNames) {
        if (n.Text != aName) continue;
        aUnit = n.Unit;
        return true;
    }
    return false;
}

}  // namespace zvpictoexpr

// Calls aTerm(TZVPictoTerm) for each term of aExpr, spaces ignored; false when
// aExpr is empty or not a sum of terms.
template <typename F>
constexpr bool ZVPictoTerms(std::string_view aExpr, F&& aTerm) {
    using namespace zvpictoexpr;
    size_t i = 0;
    auto skip = [&] {
        while (i < aExpr.size() && aExpr[i] == ' ') ++i;
    };
    skip();
    if (i == aExpr.size()) return false;
    for (bool first = true; i < aExpr.size(); first = false) {
        int32_t sign = 1;
        if (aExpr[i] == '+' || aExpr[i] == '-') {
            sign = aExpr[i] == '-' ? -1 : 1;
            ++i;
        } else if (!first) {
            return false;  // terms are joined by signs
        }
        skip();
        bool hasNumber = false;
        int32_t number = 0;
        while (i < aExpr.size() && IsDigit(aExpr[i]) && number < 100000) {
            number = number * 10 + (aExpr[i++] - '0');
            hasNumber = true;
        }
        TZVPictoTerm term{sign * (hasNumber ? number : 1), TZVPictoUnit::One};
        if (i < aExpr.size() && aExpr[i] == '%') {
            if (!hasNumber) return false;
            term.Unit = TZVPictoUnit::Percent;
            ++i;
        } else {
            const size_t start = i;
            if (i < aExpr.size() && aExpr[i] != '+' && aExpr[i] != '-' && aExpr[i] != ' ') ++i;
            while (i < aExpr.size() && IsDigit(aExpr[i])) ++i;
            if (i > start && !UnitNamed(aExpr.substr(start, i - start), term.Unit)) return false;
            if (i == start && !hasNumber) return false;
        }
        aTerm(term);
        skip();
    }
    return true;
}

// Calls aPoint(x, y) with the two expressions of each "(x, y)" of aGeometry, in
// order; false when a pair is not closed or lacks its comma.
template <typename F>
constexpr bool ZVPictoPoints(std::string_view aGeometry, F&& aPoint) {
    size_t i = 0;
    while ((i = aGeometry.find('(', i)) != std::string_view::npos) {
        const size_t close = aGeometry.find(')', i);
        if (close == std::string_view::npos) return false;
        const std::string_view pair = aGeometry.substr(i + 1, close - i - 1);
        const size_t comma = pair.find(',');
        if (comma == std::string_view::npos) return false;
        aPoint(pair.substr(0, comma), pair.substr(comma + 1));
        i = close + 1;
    }
    return true;
}

// The quoted text of a text step; empty when there is none.
constexpr std::string_view ZVPictoQuoted(std::string_view aGeometry) {
    const size_t open = aGeometry.find('"');
    if (open == std::string_view::npos) return {};
    const size_t close = aGeometry.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return aGeometry.substr(open + 1, close - open - 1);
}
