#pragma once

class TZVCustomLab;

// The label a part of the page set-up belongs to. Taking over the values of
// another label's part (a move assignment) leaves it as it is.
class TZVPartOwner {
public:
    explicit TZVPartOwner(TZVCustomLab& aLab) : fLab(&aLab) {}
    TZVPartOwner(const TZVPartOwner&) = delete;
    TZVPartOwner& operator=(const TZVPartOwner&) = delete;
    TZVPartOwner& operator=(TZVPartOwner&&) noexcept { return *this; }
    TZVCustomLab* operator->() const { return fLab; }

private:
    TZVCustomLab* fLab;  // not null
};
