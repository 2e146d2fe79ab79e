#include "core/kzv_rect.h"

#include <algorithm>
#include <utility>

TKZVRect TKZVRect::Create(int64_t aLeft, int64_t aTop, int64_t aRight, int64_t aBottom) {
    return {aLeft, aTop, aRight, aBottom};
}

TKZVRect TKZVRect::Create(const TKZVPto64& Origin, int32_t Width, int32_t Height) {
    return {Origin.X, Origin.Y, Origin.X + Width, Origin.Y + Height};
}

void TKZVRect::SetTopLeft(const TKZVPto64& p) {
    Left = p.X;
    Top = p.Y;
}

void TKZVRect::SetBottomRight(const TKZVPto64& p) {
    Right = p.X;
    Bottom = p.Y;
}

void TKZVRect::NormalizeRect() {
    if (Bottom < Top) std::swap(Top, Bottom);
    if (Right < Left) std::swap(Left, Right);
}

bool TKZVRect::Contains(int64_t DX, int64_t DY) const { return Left <= DX && DX < Right && Top <= DY && DY < Bottom; }

bool TKZVRect::IntersectsWith(const TKZVRect& R) const {
    return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
}

void TKZVRect::Offset(int64_t DX, int64_t DY) {
    Left += DX;
    Top += DY;
    Right += DX;
    Bottom += DY;
}

void TKZVRect::Inflate(int64_t DL, int64_t DT, int64_t DR, int64_t DB) {
    Left -= DL;
    Top -= DT;
    Right += DR;
    Bottom += DB;
}

namespace {

// An empty result becomes all zeros; true when not empty.
bool KeepNonEmpty(TKZVRect& Rect) {
    if (!Rect.IsEmpty()) return true;
    Rect = TKZVRect::Empty();
    return false;
}

}  // namespace

bool TKZVRect::IntersectRect(TKZVRect& Rect, const TKZVRect& R1, const TKZVRect& R2) {
    Rect = {std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
            std::min(R1.Bottom, R2.Bottom)};
    return KeepNonEmpty(Rect);
}

TKZVRect TKZVRect::Intersect(const TKZVRect& R1, const TKZVRect& R2) {
    TKZVRect r;
    IntersectRect(r, R1, R2);
    return r;
}

void TKZVRect::Intersect(const TKZVRect& R) { *this = Intersect(*this, R); }

bool TKZVRect::UnionRect(TKZVRect& Rect, const TKZVRect& R1, const TKZVRect& R2) {
    Rect = R1;
    if (!R2.IsEmpty()) {
        Rect = {std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                std::max(R1.Bottom, R2.Bottom)};
    }
    return KeepNonEmpty(Rect);
}

TKZVRect TKZVRect::Union(const TKZVRect& R1, const TKZVRect& R2) {
    TKZVRect r;
    UnionRect(r, R1, R2);
    return r;
}

void TKZVRect::Union(const TKZVRect& R) { *this = Union(*this, R); }
