/*
 * Shows the label in a modal preview window, unless fAnswersCancelled is set once the window has
 * been prepared.
 */
#include "component/fpreview.h"
#include "component/kzv_dialog_kit.h"
#include "component/kzv_vcl.h"

void TKZorvek::Preview() {
    TfPreview window;
    window.Ini(*this);
    if (!fAnswersCancelled) KZVShowModal(window);
}
