#pragma once

#include "component/kzv_vcl_types_draw.h"
#include "platform/device_painter_recording.h"

#include <QPolygonF>
#include <vector>

// Each closed figure of a recorded path (a bar, a run of modules) in device pixels.
inline std::vector<QRectF> DeviceRects(const TPaintEntry& e) {
    std::vector<QRectF> rects;
    for (const QPolygonF& figure : e.Path.toSubpathPolygons(e.Transform)) rects.push_back(figure.boundingRect());
    return rects;
}

// A drawing context at dpi on a recording painter, both paths on the same recorder.
inline void SetUpRecordingDraw(TKZVDraw& drw, TRecordingDevicePainter& rec, int32_t dpi,
                               TKZVDrawState state = TKZVDrawState::dsLabel) {
    drw.SetDpix(dpi);
    drw.SetDpiy(dpi);
    drw.SetBDpix(dpi / 25400.0);
    drw.SetBDpiy(dpi / 25400.0);
    drw.SetMMyToPto(float(dpi / 25.4));
    drw.SetFX(float(dpi / 25.4));
    drw.SetFY(float(dpi / 25.4));
    drw.SetSC(1.0f);
    drw.SetDrawScale(1);
    drw.SetDashUnits();
    drw.kC = &rec;
    drw.aG = &rec;
    drw.SetState(state);
}
