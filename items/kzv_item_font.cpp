#include "items/kzv_item_font.h"

#include "items/kzv_item_svg.h"

QString TKZVItemFont::SvgFontFamily() const {
    return KZVSvgFontFamily(fFont.Name, fFont.Bold, fFont.Italic, fFont.Underline);
}
