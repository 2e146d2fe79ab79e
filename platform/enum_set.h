#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

// A set of enumeration values stored as bits by ordinal (ordinals 0..63),
// so that a set's stored form is the same as the file format's.
template <typename E>
class TEnumSet {
    static_assert(std::is_enum_v<E>);

public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E v : values) Include(v);
    }
    static constexpr TEnumSet FromBits(uint64_t bits) {
        TEnumSet s;
        s.fBits = bits;
        return s;
    }

    constexpr bool Contains(E v) const { return (fBits & Bit(v)) != 0; }
    constexpr void Include(E v) { fBits |= Bit(v); }
    constexpr void Exclude(E v) { fBits &= ~Bit(v); }
    constexpr bool Empty() const { return fBits == 0; }
    constexpr uint64_t Bits() const { return fBits; }

    constexpr TEnumSet operator|(TEnumSet o) const { return FromBits(fBits | o.fBits); }
    constexpr TEnumSet operator&(TEnumSet o) const { return FromBits(fBits & o.fBits); }
    constexpr TEnumSet operator-(TEnumSet o) const { return FromBits(fBits & ~o.fBits); }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr uint64_t Bit(E v) { return uint64_t{1} << static_cast<unsigned>(v); }

    uint64_t fBits = 0;
};
