/*
 * Holds the English and Spanish texts of the label properties form and puts them in place.
 * FillLanguage looks each text up through a TZVTranslation made from the label's IniTranslate,
 * then sets captions and hints by control name and keeps the strings that other methods need
 * later, fNoneFld and fMessages. It therefore runs after the controls are built and the label is
 * set, and before the repetition list is filled. Texts gives out the same control tables
 * untranslated.
 */
#include "component/kzv_control.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"

#include <QToolButton>

namespace {

// Each entry holds a control's object name, then a key with the English and the Spanish text. The
// names must match those given when the controls are built, such as "LabNuLabs" in BuildPrinting.
// A combo box appears once for each of its choices, in the order of the choices. Some keys serve
// two controls: ZvTo belongs to both LabPrintTo and LabNumTo, so their texts should stay equal.
constexpr TZVControlText kPropTexts[] = {
    {"", {"ZvLabPro", "Label Properties", "Propiedades Etiqueta"}},
    {"TabSize", {"ZvDim", "Dimensions", "Dimensiones"}},
    {"TabPrint", {"ZvPrint", "Print", "Imprimir"}},
    {"TabBack", {"ZvBack1", "Back", "Fondo"}},
    {"TabData", {"ZvDataBase", "DataBase", "Base Datos"}},
    {"GpBoxLabName", {"ZvName", "Name", "Nombre"}},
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
    {"LabRadio", {"ZvRadius", "Radius", "Radio"}},
    {"ActExecute", {"ZvExecute", "Execute", "Ejecutar"}},
    {"ActDelete", {"ZvDelFilter", "Delete", "Borrar"}},
    {"ComBoxBackStyle", {"ZvBackStyle00", "None", "Sin asignar"}},
    {"ComBoxBackStyle", {"ZvBackStyle01", "Image", "Imagen"}},
    {"ComBoxBackStyle", {"ZvBackStyle02", "Horizontal gradient", "Gradiente horizontal"}},
    {"ComBoxBackStyle", {"ZvBackStyle03", "Vertical gradient", "Gradiente vertical"}},
    {"ComBoxBackStyle", {"ZvBackStyle04", "Circular gradient", "Gradiente circular"}},
    {"ComBoxBackStyle", {"ZvBackStyle05", "Half Circular 1", "Circular medio 1"}},
    {"ComBoxBackStyle", {"ZvBackStyle06", "Half Circular 2", "Circular medio 2"}},
    {"ComBoxBackStyle", {"ZvBackStyle07", "Circular quarter", "Circular cuartos"}},
    {"ComBoxStyle", {"ZvFrameNone", "No frame", "Sin marco"}},
    {"ComBoxStyle", {"ZvFrameOne", "One line", "Una línea"}},
    {"ComBoxStyle", {"ZvFrameTwo", "Two lines", "Dos líneas"}},
};

// The hints of the navigator's buttons.
constexpr TZVControlText kPropHints[] = {
    {"NavFirst", {"ZvFirstRecord", "First record", "Primer Registro"}},
    {"NavPrior", {"ZvPriorRecord", "Previous record", "Registro Anterior"}},
    {"NavNext", {"ZvNextRecord", "Next record", "Registro Siguiente"}},
    {"NavLast", {"ZvLastRecord", "Last record", "Ultimo Registro"}},
};

// Becomes entry 0 of the repetition fields, the choice that stores no field.
constexpr TZVDialogText kPropNone{"ZvNoFldRep", "None", "Ninguno"};
// The 10 is written into both texts and is not taken from kMaxCounters, which sets the actual
// limit.
constexpr TZVDialogText kPropMaxCounters{"ZvMaxCounters", "A label has at most 10 counters",
                                         "El número máximo de contadores es 10"};
// The key is the one LabCounterName uses, so the caption of the input box and the label on the
// page share a translation.
constexpr TZVDialogText kPropCounterName{"ZvCounterName", "Counter name", "Nombre contador"};
constexpr TZVDialogText kPropName{"ZvName", "Name", "Nombre"};
// Asked before ButDeleteCounterClick removes anything.
constexpr TZVDialogText kPropDeleteCounter{"ZvDelCounter", "Delete the counter?", "¿Borrar contador?"};

}  // namespace

void TFPropLab::FillLanguage() {
    // The translation is built anew on each call, so calling this again after IniTranslate has
    // changed renews the texts.
    const TZVTranslation t(fZvLab->IniTranslate);
    // The sheet size controls are children of this form too, but their texts come from a table of
    // their own, shared through ZVSheetSizeTexts.
    KZVSetCaptions(*this, t.Captions(ZVSheetSizeTexts()));
    KZVSetCaptions(*this, t.Captions(kPropTexts));
    // Hints go to tool tips and not to captions, hence the separate table. findChild returns null
    // for an unknown name and the result is used at once, so each name in kPropHints needs a
    // QToolButton on the form.
    for (const TZVControlText& hint : kPropHints)
        findChild<QToolButton*>(QLatin1String(hint.Control))->setToolTip(t.Text(hint.Text));
    // AdjustRepetition copies this string into the combo box, so a change of language shows there
    // only after the list is filled again.
    fNoneFld = t.Text(kPropNone);
    // The values are matched by position: the counter limit, the caption and prompt of the input
    // box, the delete question, then the input box's buttons. Most are plain strings, so two in
    // the wrong order would still compile.
    fMessages = {t.Text(kPropMaxCounters), t.Text(kPropCounterName), t.Text(kPropName), t.Text(kPropDeleteCounter),
                 t.InputButtons()};
}

// Joins the three tables that FillLanguage applies to controls; a new table has to be added in
// both places. The message texts, such as kPropNone, belong to no control and are left out.
std::vector<TZVControlText> TFPropLab::Texts() {
    std::vector<TZVControlText> texts{std::begin(kPropTexts), std::end(kPropTexts)};
    texts.insert(texts.end(), std::begin(kPropHints), std::end(kPropHints));
    texts.insert(texts.end(), ZVSheetSizeTexts().begin(), ZVSheetSizeTexts().end());
    return texts;
}
