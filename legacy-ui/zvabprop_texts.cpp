#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// A control's text by its object name.
struct TPropText {
    const char* Control;
    TZVDialogText Text;
};

constexpr TZVDialogText kPropCaption{"ZvLabPro", "Label Properties", "Propiedades Etiqueta"};
constexpr TZVDialogText kPropNone{"ZvNoFldRep", "None", "None"};

constexpr TPropText kPropTexts[] = {
    {"TabSize", {"ZvDim", "Dimensions", "Dimensiones"}},
    {"TabPrint", {"ZvPrint", "Print", "Imprimir"}},
    {"TabBack", {"ZvBack1", "Back", "Fondo"}},
    {"TabData", {"ZvDataBase", "DataBase", "Base Datos"}},
    {"GpBoxLabName", {"ZvSize", "Label Type", "Tipo Etiqueta"}},
    {"GpBoxSizes", {"ZvDim", "Dimensions", "Dimensiones"}},
    {"LabWidth", {"ZvWidth", "Width", "Ancho"}},
    {"LabPaperWidth", {"ZvWidth", "Width", "Ancho"}},
    {"LabHeight", {"ZvHeight", "Height", "Altura"}},
    {"LabPaperHeight", {"ZvHeight", "Height", "Altura"}},
    {"GpBoxDist", {"ZvSep", "Separation", "Separacion"}},
    {"LabHorDis", {"ZvHor", "Horizontal", "Horizontal"}},
    {"LabVerDis", {"ZvVer", "Vertical", "Vertical"}},
    {"GpBoxMargins", {"ZvPrMarg", "Margins", "Margenes"}},
    {"LabLeftMar", {"ZvLeft", "Left: ", "Izquierdo: "}},
    {"LabTopMar", {"ZvTop", "Top: ", "Arriba: "}},
    {"GpBoxNumber", {"ZvDis", "Distribution", "Distribución"}},
    {"LabNuHor", {"ZvRow", "Rows", "Filas"}},
    {"LabNuVer", {"ZvCol", "Columns", "Columnas"}},
    {"GpBoxPaper", {"ZvPaper", "Paper", "Papel"}},
    {"LabPaperName", {"ZvName", "Name", "Nombre"}},
    {"GpBoxType", {"ZvLabelType", "Label Type", "Tipo etiqueta"}},
    {"RaBuVer", {"ZvPortrait", "Portrait", "Vertical"}},
    {"RaBuHor", {"ZvLandscape", "Landscape", "Horizontal"}},
    {"RaBuRect", {"ZvRect", "Rectangle", "Rectangular"}},
    {"RaBuCircle", {"ZvCircle", "Circle", "Circular"}},
    {"LabInnerRadio", {"ZvInnerRadio", "Inner Radio", "Radio interior"}},
    {"CbPaperContinous", {"ZvPaperContinous", "Label on continuous paper", "Etiqueta en papel contínuo"}},
    {"ButOK", {"ZvOK", "OK", "&Aceptar"}},
    {"ButCancel", {"ZvCancel", "Cancel", "&Cancelar"}},
    {"LabNuLabs", {"ZvNuLabs", "Number of labels", "Numero etiquetas"}},
    {"LabRepe", {"ZvRepe", "Repetition", "Repeticiones"}},
    {"LabField", {"ZvField", "Field", "Campo"}},
    {"CheckShow", {"ZvShowMar", "Show Margins", "Ver Márgenes"}},
    {"LabFirstCol", {"ZvFirstCol", "First Column", "Primera Columna"}},
    {"LabFirstRow", {"ZvFirstRow", "First Row", "Primera Fila"}},
    {"LabPrintFrom", {"ZvPrintFrom", "Print From", "Imprimir desde"}},
    {"LabPrintTo", {"ZvTo", "To", "Hasta"}},
    {"GBCounters", {"ZvCounters", "Counters", "Contadores"}},
    {"LabCounterName", {"ZvCounterName", "Counter name", "Nombre contador"}},
    {"LabStep", {"ZvIncrement", "Increment", "Incremento"}},
    {"LabNumFrom", {"ZvFrom", "From", "Desde"}},
    {"LabNumTo", {"ZvTo", "To", "Hasta"}},
    {"LabFormat", {"ZvFormat", "Format", "Formato"}},
    {"LabNumBefore", {"ZvNumberBefore", "Number Before", "Número anterior"}},
    {"LabNumAfter", {"ZvNumberAfter", "Number After", "Número posterior"}},
    {"ButAddCounter", {"ZvAdd", "Add", "&Añadir"}},
    {"ButSaveCounter", {"ZvSave", "Save", "&Guardar"}},
    {"ButDeleteCounter", {"ZvDelete", "Delete", "&Borrar"}},
    {"GpBoxFrame", {"ZvFrame", "Frame", "Marco"}},
    {"LabD1", {"ZvD1Frame", "Frame 1 Distance", "Distancia Marco 1"}},
    {"LabD2", {"ZvD2Frame", "Frame 2 Distance", "Distancia Marco 2"}},
    {"LabPenWidth", {"ZvPenWidth", "Pen Width", "Grosor línea"}},
    {"LabFrameType", {"ZVBarType", "Kind", "Tipo"}},
    {"LabCoFrame", {"ZvColor", "Color", "Color"}},
    {"GpBoxImage", {"ZvImage", "Image", "Imagen"}},
    {"CkBoxBackPrint", {"ZvPrintBack", "Print Background", "Imprimir fondo"}},
    {"LabGradientFrom", {"ZvGradientFrom", "Gradient From", "Gradiente desde:"}},
    {"LabGradientTo", {"ZvGradientTo", "Gradient To", "Gradiente hasta:"}},
    {"LabBackStyle", {"ZvBackStyle", "Background Style", "Tipo fondo:"}},
    {"LabTable", {"ZvTable", "Table", "Tabla"}},
    {"CheckData", {"ZvDataBase", "DataBase", "Base Datos"}},
};

constexpr TZVDialogText kPropBackStyles[] = {
    {"ZvBackStyle00", "None", "Sin asignar"},
    {"ZvBackStyle01", "Image", "Imagen"},
    {"ZvBackStyle02", "Horizontal gradient", "Gradiente horizontal"},
    {"ZvBackStyle03", "Vertical gradient", "Gradiente vertical"},
    {"ZvBackStyle04", "Circular gradient", "Gradiente circular"},
    {"ZvBackStyle05", "Half Circular 1", "Circular medio 1"},
    {"ZvBackStyle06", "Half Circular 2", "Circular medio 2"},
    {"ZvBackStyle07", "Circular quarter", "Circular cuartos"},
};

constexpr TZVDialogText kPropFrameStyles[] = {
    {"ZvFrameNone", "No frame", "Sin marco"},
    {"ZvFrameOne", "One line", "Una línea"},
    {"ZvFrameTwo", "Two lines", "Dos líneas"},
};

void PropRefill(QComboBox& aList, const TZVTranslation& aTranslation, const auto& aEntries) {
    const QSignalBlocker quiet(&aList);
    aList.clear();
    for (const TZVDialogText& entry : aEntries) aList.addItem(aTranslation.Text(entry));
}

}  // namespace

void TFPropLab::FillLanguage() {
    const TZVTranslation t(fZvLab->IniTranslate);
    setWindowTitle(t.Text(kPropCaption));
    for (const TPropText& row : kPropTexts) {
        const QString text = t.Text(row.Text);
        QWidget* control = findChild<QWidget*>(QLatin1String(row.Control));
        if (const int tab = PageMain->indexOf(control); tab >= 0)
            PageMain->setTabText(tab, text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
    }
    fNoneFld = t.Text(kPropNone);
    PropRefill(*ComBoxBackStyle, t, kPropBackStyles);
    PropRefill(*ComBoxStyle, t, kPropFrameStyles);
}
