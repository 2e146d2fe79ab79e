/*
 * Builds the dialog's controls in code, fills them from the active dimension style and writes the
 * user's changes back into it. Ini supplies the label and has to run first. A control's signal
 * ends in Edit, which calls a setter on the active style and then DrawSample; that redraws fBmp,
 * and eventFilter copies the image onto paintLab. ShowStyle goes the other way, from style to
 * controls, with fIntro set so that the signals it causes are not written back. idx must stay
 * equal to the active style's position in the label, since list entries are found by position.
 */
#include "editing/kzv_dimstyles.h"

#include "component/kzv_dialog_kit.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_colors.h"
#include "core/kzv_msg.h"
#include "core/kzv_proplists.h"
#include "core/kzv_round.h"
#include "editing/kzv_dialogs.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <array>

namespace {

constexpr int kDimStlsRow = 25;        // pitch of the rows of the left column
constexpr int kDimStlsControlX = 128;  // left of the controls beside their captions
constexpr int kDimStlsControlWidth = 124;
constexpr int kDimStlsHeadItem = 20;  // height of a head-type item
constexpr int kDimStlsHeadBox = 40;   // width of the picture of a head type

// The head pictures of the list, in a box of height h with horizontal centre m.
void DimStlsPaintHead(QPainter& aPainter, const QRect& aBox, TKZVTermType aType) {
    // The caller sets the pen and leaves the fill colour in the brush; the filled types put that
    // brush back, the others are drawn as outlines. In a box 20 high the circle and the square are
    // 18 pixels across, and the arrow and the rhombus reach 8 pixels to each side of m.
    const int h = aBox.height();
    const int m = aBox.center().x();
    const int top = aBox.top();
    const int bottom = aBox.bottom();
    const QRect square(m - (h - 2) / 2, top + 1, h - 2, h - 2);
    const QPolygon arrow({QPoint(m, top + 1), QPoint(m - 8, bottom - 1), QPoint(m + 8, bottom - 1)});
    const QPolygon rhombus({QPoint(m, top), QPoint(m - 8, top + h / 2), QPoint(m, bottom), QPoint(m + 8, top + h / 2)});
    const QBrush fill = aPainter.brush();
    aPainter.setBrush(Qt::NoBrush);
    using enum TKZVTermType;
    switch (aType) {
        case ttNone: break;
        case ttFillCircle: aPainter.setBrush(fill); [[fallthrough]];
        case ttCircle: aPainter.drawEllipse(square); break;
        case ttArrow: aPainter.drawPolyline(QPolygon({arrow[1], arrow[0], arrow[2]})); break;
        // The hollow arrow is a polyline without a base, so the filled one cannot fall through to
        // it and needs the closed polygon.
        case ttFillArrow:
            aPainter.setBrush(fill);
            aPainter.drawPolygon(arrow);
            break;
        case ttFillSquare: aPainter.setBrush(fill); [[fallthrough]];
        case ttSquare: aPainter.drawRect(square); break;
        case ttFillRhombus: aPainter.setBrush(fill); [[fallthrough]];
        case ttRhombus: aPainter.drawPolygon(rhombus); break;
        case ttLeftDia: aPainter.drawLine(m - 8, top + 1, m + 8, bottom - 1); break;
        case ttRightDia: aPainter.drawLine(m + 8, top + 1, m - 8, bottom - 1); break;
        case ttCross:
            aPainter.drawLine(m - 8, top + 1, m + 8, bottom - 1);
            aPainter.drawLine(m + 8, top + 1, m - 8, bottom - 1);
            break;
    }
}

// Paints each head type as its picture in the active style's head and fill
// colours, then its name.
class TfDimStlsHeads : public QStyledItemDelegate {
public:
    // aStyle is asked at each paint rather than once, so that the pictures follow a change of the
    // active style or of its colours. It may return null, and then black is used.
    TfDimStlsHeads(QObject* aParent, std::function<const TKZVDimStyle*()> aStyle)
        : QStyledItemDelegate(aParent), fStyle(std::move(aStyle)) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        aPainter->save();
        // Focus counts as selection here, which is why the closed list clears State_HasFocus
        // before it calls paint.
        const bool selected = aOption.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // $800000, the highlight of the list.
        aPainter->fillRect(aOption.rect, selected ? QColor(0, 0, 0x80) : aOption.palette.color(QPalette::Base));
        const TKZVDimStyle* style = fStyle();
        aPainter->setRenderHint(QPainter::Antialiasing);
        aPainter->setPen(style ? QColor::fromRgb(style->HeadColor()) : QColor(Qt::black));
        aPainter->setBrush(style ? QColor::fromRgb(style->FillColor()) : QColor(Qt::black));
        const QRect box(aOption.rect.left() + 2, aOption.rect.top(), kDimStlsHeadBox, aOption.rect.height());
        // The row number is taken as the head type itself, so the entries must stay in the order
        // of TKZVTermType.
        DimStlsPaintHead(*aPainter, box, TKZVTermType(aIndex.row()));
        aPainter->setPen(selected ? Qt::white : aOption.palette.color(QPalette::Text));
        aPainter->drawText(aOption.rect.adjusted(kDimStlsHeadBox + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           aIndex.data().toString());
        aPainter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        // The width adds the 48 pixels that paint leaves before the name: 40 for the picture and 8
        // of space.
        return {QStyledItemDelegate::sizeHint(aOption, aIndex).width() + kDimStlsHeadBox + 8, kDimStlsHeadItem};
    }

private:
    std::function<const TKZVDimStyle*()> fStyle;
};

// The head list shows the picture of its choice when closed too.
class TfDimStlsHeadList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Draws the combo box empty and then has the item delegate paint the current entry into the
    // edit field, so that the closed and the open list share one painting routine.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = {};
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // With nothing chosen there is no row to paint, and row -1 would be cast to a head type
        // that does not exist.
        if (currentIndex() < 0) return;
        QStyleOptionViewItem item;
        item.initFrom(this);
        item.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        item.state &= ~QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, item, model()->index(currentIndex(), 0));
    }
};

// Row 2 gives y = 104 + 50 + 3 = 157, 3 pixels below the top of its control. The width of 118 ends
// at x 126, 2 pixels before the control.
QLabel* DimStlsCaption(QWidget* aParent, const char* aName, int aRow) {
    return KZVControl<QLabel>(aParent, aName, 8, 104 + aRow * kDimStlsRow + 3, kDimStlsControlX - 10, 17);
}

// Row 0 is at y 104 and row 18 at 104 + 18 * 25 = 554. A height of 22 leaves 3 pixels between
// rows.
template <class T>
T* DimStlsControl(QWidget* aParent, const char* aName, int aRow, int aWidth = kDimStlsControlWidth) {
    return KZVControl<T>(aParent, aName, kDimStlsControlX, 104 + aRow * kDimStlsRow, aWidth, 22);
}

// The number of digits also picks the step: a field with decimals moves by 0.1, a whole-number
// field, with aDigits 0, by 1.
TKZVSpinEditFloat* DimStlsEdit(QWidget* aParent, const char* aName, int aRow, int aDigits) {
    auto* edit = DimStlsControl<TKZVSpinEditFloat>(aParent, aName, aRow);
    edit->SetPrecision(9);
    edit->SetDigits(aDigits);
    edit->SetIncrement(aDigits > 0 ? 0.1 : 1);
    return edit;
}

// x is given because several buttons share a row: bold starts at 128 + 62 = 190 and ends at 218,
// italic starts at 222. The button must be checkable, as Connect listens to toggled.
QToolButton* DimStlsToggle(QWidget* aParent, const char* aName, int x, int aRow, const QString& aText) {
    auto* button = KZVControl<QToolButton>(aParent, aName, x, 104 + aRow * kDimStlsRow, 28, 22);
    button->setText(aText);
    button->setCheckable(true);
    return button;
}

// The control names here must match those Build passes on, because LoadTexts hands over this table
// to set the captions. A label renamed in one place has to be renamed in the other.
constexpr TKZVControlText kDimStlsTexts[] = {
    {"", TKZVTextKind::Prop, "DimStyles", "    "},         {"labActiveDim", TKZVTextKind::Prop, "ActiveDimStyle"},
    {"labFontName", TKZVTextKind::Prop, "FontName"},       {"labFontHeight", TKZVTextKind::Prop, "FontHeight"},
    {"labFormat", TKZVTextKind::Prop, "Format"},           {"labSuffix", TKZVTextKind::Prop, "Suffix"},
    {"labPrefix", TKZVTextKind::Prop, "Prefix"},           {"labHeadSize", TKZVTextKind::Prop, "HeadSize"},
    {"labHeadType", TKZVTextKind::Prop, "HeadType"},       {"labExtColor", TKZVTextKind::Prop, "ExtColor"},
    {"labDimColor", TKZVTextKind::Prop, "DimColor"},       {"labExtSize", TKZVTextKind::Prop, "ExtSize"},
    {"labExtGap", TKZVTextKind::Prop, "ExtGap"},           {"labFillColor", TKZVTextKind::Prop, "BackColor"},
    {"labArrowOpen", TKZVTextKind::Prop, "ArrowOpen"},     {"labDimBreak", TKZVTextKind::Prop, "DimBreak"},
    {"labHeadColor", TKZVTextKind::Prop, "HeadColor"},     {"labTextPos", TKZVTextKind::Prop, "TextPos"},
    {"labLineType", TKZVTextKind::Prop, "LineType"},       {"labDimPenWidth", TKZVTextKind::Prop, "DimPenWidth"},
    {"labExtPenWidth", TKZVTextKind::Prop, "ExtPenWidth"},
};

}  // namespace

// The order matters: fBmp takes its size from paintLab, which Build creates, and Connect needs the
// controls to exist. fDrawing starts as true, so no image is copied to paintLab until a style is
// shown.
TfDimStls::TfDimStls(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(920, 601);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    Build();
    fBmp = QImage(paintLab->size(), QImage::Format_ARGB32);
    fBmp.setDotsPerMeterX(3780);  // 96 dpi: the sample's font sizes are points
    fBmp.setDotsPerMeterY(3780);
    fBmp.fill(Qt::white);
    Connect();
}

void TfDimStls::Build() {
    labActiveDim = KZVControl<QLabel>(this, "labActiveDim", 8, 8, 244, 17);
    cbDimStyles = KZVControl<QComboBox>(this, "cbDimStyles", 8, 26, 184, 22);
    // Being editable gives the list the line edit that Connect hooks for renaming. NoInsert keeps
    // Enter from adding the typed text as a new entry, which would have no style behind it.
    cbDimStyles->setEditable(true);
    cbDimStyles->setInsertPolicy(QComboBox::NoInsert);
    seAddStyle = KZVControl<QToolButton>(this, "seAddStyle", 196, 26, 26, 22);
    seAddStyle->setText(QStringLiteral("+"));
    seDelStyle = KZVControl<QToolButton>(this, "seDelStyle", 226, 26, 26, 22);
    seDelStyle->setText(QStringLiteral("\u2212"));
    labFontName = KZVControl<QLabel>(this, "labFontName", 8, 56, 244, 17);
    cbFontName = KZVControl<QComboBox>(this, "cbFontName", 8, 74, 244, 22);
    labFontHeight = DimStlsCaption(this, "labFontHeight", 0);
    seFontHeight = DimStlsEdit(this, "seFontHeight", 0, 2);
    ShColFontColor = DimStlsControl<QToolButton>(this, "ShColFontColor", 1, 56);
    SBColBold = DimStlsToggle(this, "SBColBold", kDimStlsControlX + 62, 1, QStringLiteral("B"));
    QFont bold = SBColBold->font();
    bold.setBold(true);
    SBColBold->setFont(bold);
    SBColItalic = DimStlsToggle(this, "SBColItalic", kDimStlsControlX + 94, 1, QStringLiteral("I"));
    QFont italic = SBColItalic->font();
    italic.setItalic(true);
    SBColItalic->setFont(italic);
    SBColUnderline = DimStlsToggle(this, "SBColUnderline", kDimStlsControlX + 94, 1, QStringLiteral("U"));
    SBColUnderline->hide();
    labPrefix = DimStlsCaption(this, "labPrefix", 2);
    edPrefix = DimStlsControl<QLineEdit>(this, "edPrefix", 2);
    labFormat = DimStlsCaption(this, "labFormat", 3);
    edFormat = DimStlsControl<QLineEdit>(this, "edFormat", 3);
    labSuffix = DimStlsCaption(this, "labSuffix", 4);
    edSuffix = DimStlsControl<QLineEdit>(this, "edSuffix", 4);
    labLineType = DimStlsCaption(this, "labLineType", 5);
    cbLineType = DimStlsControl<QComboBox>(this, "cbLineType", 5);
    labTextPos = DimStlsCaption(this, "labTextPos", 6);
    cbPosText = DimStlsControl<QComboBox>(this, "cbPosText", 6);
    labHeadType = DimStlsCaption(this, "labHeadType", 7);
    cbHeadType = DimStlsControl<TfDimStlsHeadList>(this, "cbHeadType", 7);
    // The delegate is a child of the list and is deleted with it. The list can be painted before
    // Ini, when fLabel is still null and Style() must not be called.
    cbHeadType->setItemDelegate(new TfDimStlsHeads(cbHeadType, [this] { return fLabel ? &Style() : nullptr; }));
    labHeadSize = DimStlsCaption(this, "labHeadSize", 8);
    seHeadSize = DimStlsEdit(this, "seHeadSize", 8, 2);
    labArrowOpen = DimStlsCaption(this, "labArrowOpen", 9);
    seArrowOpen = DimStlsEdit(this, "seArrowOpen", 9, 0);
    // The field's limits, so that no typed value narrows into it.
    seArrowOpen->SetMinValue(4);
    seArrowOpen->SetMaxValue(22);
    // The pairs hold references to the pointer members, so the loop below assigns the members
    // themselves. This table and colorNames are read with the same index and must keep the same
    // order; index 0 goes to row 10, index 3 to row 13.
    const std::array<std::pair<QLabel*&, QToolButton*&>, 4> colors{{{labDimColor, shDimColor},
                                                                    {labExtColor, shExtColor},
                                                                    {labFillColor, shFillColor},
                                                                    {labHeadColor, shHeadColor}}};
    const char* const colorNames[][2] = {{"labDimColor", "shDimColor"},
                                         {"labExtColor", "shExtColor"},
                                         {"labFillColor", "shFillColor"},
                                         {"labHeadColor", "shHeadColor"}};
    for (size_t i = 0; i < colors.size(); ++i) {
        colors[i].first = DimStlsCaption(this, colorNames[i][0], 10 + int(i));
        colors[i].second = DimStlsControl<QToolButton>(this, colorNames[i][1], 10 + int(i), 56);
    }
    labExtSize = DimStlsCaption(this, "labExtSize", 14);
    seExtSize = DimStlsEdit(this, "seExtSize", 14, 2);
    labExtGap = DimStlsCaption(this, "labExtGap", 15);
    seExtGap = DimStlsEdit(this, "seExtGap", 15, 2);
    labDimBreak = DimStlsCaption(this, "labDimBreak", 16);
    seDimBreak = DimStlsEdit(this, "seDimBreak", 16, 2);
    labDimPenWidth = DimStlsCaption(this, "labDimPenWidth", 17);
    seDimPenWidth = DimStlsEdit(this, "seDimPenWidth", 17, 2);
    labExtPenWidth = DimStlsCaption(this, "labExtPenWidth", 18);
    seExtPenWidth = DimStlsEdit(this, "seExtPenWidth", 18, 2);
    for (QToolButton* shape : {ShColFontColor, shDimColor, shExtColor, shFillColor, shHeadColor}) {
        shape->setCursor(Qt::PointingHandCursor);
        // ShowColor makes its swatch in this icon size.
        shape->setIconSize(QSize(44, 12));
    }
    paintLab = KZVControl<QWidget>(this, "paintLab", 260, 8, 640, 575);
    // paintLab is a plain widget without painting of its own; the dialog draws it from
    // eventFilter.
    paintLab->installEventFilter(this);
}

void TfDimStls::Connect() {
    // activated and textEdited come from user actions, not from setCurrentIndex or setItemText, so
    // filling the list neither selects nor renames a style.
    connect(cbDimStyles, &QComboBox::activated, this, &TfDimStls::cbDimStylesSelect);
    connect(cbDimStyles->lineEdit(), &QLineEdit::textEdited, this, &TfDimStls::cbDimStylesChange);
    // currentIndexChanged also comes when the program fills or clears a list. Edit drops those
    // signals by fIntro, and the index -1 of an emptied list is left out here and in the three
    // lists below.
    connect(cbFontName, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0) Edit([&](TKZVDimStyle& s) { s.SetFontName(cbFontName->itemText(aIndex)); });
    });
    connect(SBColBold, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TKZVDimStyle& s) { s.SetBold(aOn); }); });
    connect(SBColItalic, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TKZVDimStyle& s) { s.SetItalic(aOn); }); });
    connect(SBColUnderline, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TKZVDimStyle& s) { s.SetUnderline(aOn); }); });
    connect(edPrefix, &QLineEdit::textChanged, this,
            [this](const QString& aText) { Edit([&](TKZVDimStyle& s) { s.SetPrefix(aText); }); });
    connect(edFormat, &QLineEdit::textChanged, this,
            [this](const QString& aText) { Edit([&](TKZVDimStyle& s) { s.SetFormat(aText); }); });
    connect(edSuffix, &QLineEdit::textChanged, this,
            [this](const QString& aText) { Edit([&](TKZVDimStyle& s) { s.SetSuffix(aText); }); });
    // The list index is cast straight to the enumeration, which holds only while LoadTexts fills
    // the list in enumeration order. The same goes for the text position and the head type.
    connect(cbLineType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0) Edit([&](TKZVDimStyle& s) { s.SetDimLineType(TKZLineType(aIndex)); });
    });
    connect(cbPosText, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0) Edit([&](TKZVDimStyle& s) { s.SetTextPos(TKZVTextPos(aIndex)); });
    });
    connect(cbHeadType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0) Edit([&](TKZVDimStyle& s) { s.SetHeadType(TKZVTermType(aIndex)); });
    });
    // Setter and getter are passed as a pair, so that the edit can show the value the style kept
    // rather than the one typed.
    ConnectEdit(seFontHeight, &TKZVDimStyle::SetFontHeight, &TKZVDimStyle::FontHeight);
    ConnectEdit(seHeadSize, &TKZVDimStyle::SetHeadSize, &TKZVDimStyle::HeadSize);
    ConnectEdit(seExtSize, &TKZVDimStyle::SetExtSize, &TKZVDimStyle::ExtSize);
    ConnectEdit(seExtGap, &TKZVDimStyle::SetExtGap, &TKZVDimStyle::ExtGap);
    ConnectEdit(seDimBreak, &TKZVDimStyle::SetDimBreak, &TKZVDimStyle::DimBreak);
    ConnectEdit(seDimPenWidth, &TKZVDimStyle::SetDimPenWidth, &TKZVDimStyle::DimPenWidth);
    ConnectEdit(seExtPenWidth, &TKZVDimStyle::SetExtPenWidth, &TKZVDimStyle::ExtPenWidth);
    ConnectColor(ShColFontColor, &TKZVDimStyle::SetFontColor, &TKZVDimStyle::FontColor);
    ConnectColor(shDimColor, &TKZVDimStyle::SetDimColor, &TKZVDimStyle::DimColor);
    ConnectColor(shExtColor, &TKZVDimStyle::SetExtColor, &TKZVDimStyle::ExtColor);
    ConnectColor(shFillColor, &TKZVDimStyle::SetFillColor, &TKZVDimStyle::FillColor);
    ConnectColor(shHeadColor, &TKZVDimStyle::SetHeadColor, &TKZVDimStyle::HeadColor);
    // The opening is whole; the style keeps it within its limits too.
    const auto arrowOpen = [this] {
        Edit([this](TKZVDimStyle& s) {
            s.SetArrowOpen(int16_t(KZVWholeValue(*seArrowOpen)));
            // While the field has focus its text is left alone, so a half-typed number is not
            // replaced. editingFinished comes as focus leaves, and then the stored opening is
            // shown.
            if (!seArrowOpen->hasFocus()) seArrowOpen->SetAsInteger(s.ArrowOpen());
        });
    };
    connect(seArrowOpen, &QLineEdit::textChanged, this, arrowOpen);
    connect(seArrowOpen, &QLineEdit::editingFinished, this, arrowOpen);
    connect(seAddStyle, &QToolButton::clicked, this, &TfDimStls::seAddStyleClick);
    connect(seDelStyle, &QToolButton::clicked, this, &TfDimStls::seDelStyleClick);
}

// The edit shows what the style keeps of the value once it is not being typed into.
void TfDimStls::ConnectEdit(TKZVSpinEditFloat* aEdit, void (TKZVDimStyle::*aSet)(float),
                            float (TKZVDimStyle::*aGet)() const) {
    // One handler serves both signals: textChanged writes at each keystroke and keeps the sample
    // current, editingFinished settles the text once focus is gone. The SetValue calls can raise
    // textChanged again, but Edit holds fIntro set during the write, so such nested calls return
    // at once.
    const auto write = [this, aEdit, aSet, aGet] {
        Edit([&](TKZVDimStyle& s) {
            (s.*aSet)(float(aEdit->Value()));
            if (aEdit->hasFocus()) return;
            aEdit->SetValue((s.*aGet)());
            // A smaller extension pulls the gap down.
            if (aEdit == seExtSize) seExtGap->SetValue(s.ExtGap());
        });
    };
    connect(aEdit, &QLineEdit::textChanged, this, write);
    connect(aEdit, &QLineEdit::editingFinished, this, write);
}

void TfDimStls::ConnectColor(QToolButton* aShape, void (TKZVDimStyle::*aSet)(TAlphaColor),
                             TAlphaColor (TKZVDimStyle::*aGet)() const) {
    connect(aShape, &QToolButton::clicked, this, [this, aShape, aSet, aGet] {
        // Style() dereferences fLabel, so a click before Ini has to stop here.
        if (!fLabel) return;
        TColor color = KZVAlphaToColor((Style().*aGet)());
        // color goes in as the present colour and comes back as the choice. When the selection is
        // cancelled the style is left as it is.
        if (!UIServices().SelectColor(color)) return;
        Edit([&](TKZVDimStyle& s) {
            (s.*aSet)(KZVColorToAlpha(color));
            ShowColor(aShape, (s.*aGet)());
        });
    });
}

// The label is kept by pointer and not owned, so it must live as long as the dialog uses it. Ini
// may run again, also with another label, since each list is cleared before it is filled.
void TfDimStls::Ini(TKZorvek& aLabel) {
    fLabel = &aLabel;
    aLabel.ResetDimStyles();
    {
        // Filling an emptied list makes its first entry current and signals it. Without fIntro a
        // second Ini would write the first installed font into the active style.
        const QScopedValueRollback intro(fIntro, true);
        LoadTexts();
        cbFontName->clear();
        cbFontName->addItems(QFontDatabase::families());
        QStringList names;
        aLabel.GetDimStylesNames(names);
        cbDimStyles->clear();
        cbDimStyles->addItems(names);
        // Without styles idx is -1, which makes ShowStyle, Edit and DrawSample return before they
        // call Style().
        idx = aLabel.DimStylesCount() > 0 ? aLabel.ActiveDimStyleIndex() : -1;
        if (idx >= 0) cbDimStyles->setCurrentIndex(idx);
    }
    ShowStyle();
}

void TfDimStls::LoadTexts() {
    KZVSetCaptions(*this, KZVCaptions(kDimStlsTexts));
    QStringList list;
    KZVFillPropList(TKZListProp::lpLine, list);
    cbLineType->clear();
    cbLineType->addItems(list);
    KZVFillPropList(TKZListProp::lpTextPos, list);
    // The positions up to tpMiddleRemove are offered and later ones cut off; the + 1 turns the
    // last index into a count.
    list.resize(int(TKZVTextPos::tpMiddleRemove) + 1);
    cbPosText->clear();
    cbPosText->addItems(list);
    KZVFillPropList(TKZListProp::lpTerm, list);
    cbHeadType->clear();
    cbHeadType->addItems(list);
}

// Looked up at each call and not stored, so the dialog keeps no reference to a style that has been
// deleted or is no longer active. fLabel must be set.
TKZVDimStyle& TfDimStls::Style() const { return fLabel->ActiveDimStyle(); }

void TfDimStls::ShowColor(QToolButton* aShape, TAlphaColor aColor) {
    QPixmap swatch(aShape->iconSize());
    // fromRgb drops the alpha, so the swatch is opaque even for a translucent colour, while the
    // sample is drawn with the alpha.
    swatch.fill(QColor::fromRgb(aColor));
    aShape->setIcon(QIcon(swatch));
}

void TfDimStls::ShowStyle() {
    if (!fLabel || idx < 0) return;
    {
        // The setters below can raise the signals their controls use for writing. With fIntro set
        // none of them reaches the style, and the sample is drawn once at the end rather than
        // after each field.
        const QScopedValueRollback intro(fIntro, true);
        const TKZVDimStyle& s = Style();
        seFontHeight->SetValue(s.FontHeight());
        seHeadSize->SetValue(s.HeadSize());
        seExtSize->SetValue(s.ExtSize());
        seExtGap->SetValue(s.ExtGap());
        seArrowOpen->SetAsInteger(s.ArrowOpen());
        seDimBreak->SetValue(s.DimBreak());
        seDimPenWidth->SetValue(s.DimPenWidth());
        seExtPenWidth->SetValue(s.ExtPenWidth());
        ShowFontName(s.FontName());
        ShowColor(ShColFontColor, s.FontColor());
        ShowColor(shExtColor, s.ExtColor());
        ShowColor(shDimColor, s.DimColor());
        ShowColor(shFillColor, s.FillColor());
        ShowColor(shHeadColor, s.HeadColor());
        SBColBold->setChecked(s.Bold());
        SBColItalic->setChecked(s.Italic());
        SBColUnderline->setChecked(s.Underline());
        edPrefix->setText(s.Prefix());
        edFormat->setText(s.Format());
        edSuffix->setText(s.Suffix());
        cbHeadType->setCurrentIndex(int(s.HeadType()));
        cbLineType->setCurrentIndex(int(s.DimLineType()));
        cbPosText->setCurrentIndex(int(s.TextPos()));
    }
    // Lifts the block that fDrawing has held since construction; DrawSample would return at once
    // while it is true.
    fDrawing = false;
    DrawSample();
}

// A font that is not installed is shown by its stored name, in an entry of its
// own at the top of the list while its style is shown.
void TfDimStls::ShowFontName(const QString& aName) {
    // The user data true marks the extra entry; installed fonts are added without data. The entry
    // left by the previous style goes first, so there is at most one. These changes signal a new
    // index, so the caller must have fIntro set.
    if (cbFontName->count() > 0 && cbFontName->itemData(0).toBool()) cbFontName->removeItem(0);
    // The search is exact and minds letter case, so a stored name that differs only in case gets
    // an entry of its own.
    int index = cbFontName->findText(aName);
    if (index < 0 && !aName.isEmpty()) {
        cbFontName->insertItem(0, aName, true);
        index = 0;
    }
    // An empty name that matches no entry leaves the index at -1, and no font is shown as chosen.
    cbFontName->setCurrentIndex(index);
}

void TfDimStls::Edit(const std::function<void(TKZVDimStyle&)>& aWrite) {
    if (fIntro || !fLabel || idx < 0) return;
    {
        // With the flag set, aWrite may also correct controls without starting another write. It
        // is restored before the sample is drawn.
        const QScopedValueRollback intro(fIntro, true);
        aWrite(Style());
    }
    DrawSample();
}

void TfDimStls::DrawSample() {
    if (fDrawing || !fLabel || idx < 0) return;
    // While this is true a nested call returns at the test above, and eventFilter does not copy a
    // half-drawn image.
    const QScopedValueRollback drawing(fDrawing, true);
    KZVDrawDimSample(fBmp, Style());
    ++fSamples;
    paintLab->update();
    // The pictures in this list use the style's head and fill colours, so they have to be
    // repainted along with the sample.
    cbHeadType->update();
}

// Choosing the active style again changes nothing.
void TfDimStls::cbDimStylesSelect(int aIndex) {
    if (fIntro || !fLabel || !fLabel->SetActiveDimStyle(aIndex)) return;
    {
        const QScopedValueRollback intro(fIntro, true);
        idx = aIndex;
    }
    ShowStyle();
}

// Typing renames the active style; its entry follows, the caret staying where it is.
void TfDimStls::cbDimStylesChange(const QString& aText) {
    if (fIntro || !fLabel || idx < 0) return;
    Style().SetName(aText);
    {
        const QScopedValueRollback intro(fIntro, true);
        QLineEdit* edit = cbDimStyles->lineEdit();
        // Setting the entry's text can rewrite the line edit and move its caret, so the position
        // is taken before and put back after.
        const int caret = edit->cursorPosition();
        cbDimStyles->setItemText(idx, aText);
        edit->setCursorPosition(caret);
    }
    DrawSample();
}

void TfDimStls::seAddStyleClick() {
    KZVGuard([this] {
        QString name;
        // Cancelling and an empty name both end here, before a style is made.
        if (!UIServices().InputQuery(TKZVMsg::GetDialogsValue("AddDimStyle"), TKZVMsg::GetPropValue("Name"), name) ||
            name.isEmpty())
            return;
        TKZVDimStyle::Create(*fLabel, name, 0xFF808080, 0xFF808080, true, true);
        {
            const QScopedValueRollback intro(fIntro, true);
            cbDimStyles->addItem(name);
            // The active index is read back from the label, not assumed to be the last one. The
            // entry is added before this, since setCurrentIndex can only choose an entry that
            // exists.
            idx = fLabel->ActiveDimStyleIndex();
            cbDimStyles->setCurrentIndex(idx);
        }
        ShowStyle();
    });
}

// Names may repeat: the entry goes by its position.
void TfDimStls::seDelStyleClick() {
    KZVGuard([this] {
        // The style with ID 1 is never deleted here. The test goes by ID because the name can be
        // edited in this dialog.
        if (Style().ID() == 1) {
            UIServices().ShowMessage(TKZVMsg::GetErrorValue("DelDefStyle"));
            return;
        }
        // The deletion is tried only after the user agrees, and the list stays untouched when the
        // label returns false.
        if (!UIServices().Confirm(TKZVMsg::GetDialogsValue("DelStyle")) || !fLabel->DeleteActiveDimStyle()) return;
        {
            const QScopedValueRollback intro(fIntro, true);
            // idx still holds the position of the deleted style, so the entry must go before idx
            // is read anew. With three entries and idx 1, entry 1 goes and the former entry 2
            // moves up to 1.
            cbDimStyles->removeItem(idx);
            idx = fLabel->ActiveDimStyleIndex();
            cbDimStyles->setCurrentIndex(idx);
        }
        ShowStyle();
    });
}

bool TfDimStls::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Painting a widget from a filter works because its paint event is being handled at that
    // moment. The event is consumed even while fDrawing is true, when nothing is copied.
    if (aWatched == paintLab && aEvent->type() == QEvent::Paint) {
        QPainter painter(paintLab);
        if (!fDrawing) painter.drawImage(0, 0, fBmp);
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
