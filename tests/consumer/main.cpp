// Makes a legacy label with one text in the designer's component, saves it and reads it back.
#include "legacy-ui/zvab.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "platform/text_measurer_qt.h"

#include <QApplication>
#include <QBuffer>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared before both labels, which hold its address, so that it is destroyed after them.
    TQtTextMeasurer measurer;
    TZVDesignLab lab;
    lab.SetTextMeasurer(&measurer);
    lab.Add(std::make_unique<TZVText>(lab)).SetText("Hello");
    TBinaryWriter writer;
    lab.SaveToStream(writer);

    TZVDesignLab again;
    again.SetTextMeasurer(&measurer);
    QBuffer buffer;
    // QBuffer takes new data only while closed, so setData comes before open.
    buffer.setData(writer.Data());
    buffer.open(QIODevice::ReadOnly);
    again.LoadLabStream(buffer, false, false);
    std::printf("%lld bytes, %d element(s) read back\n", static_cast<long long>(writer.Data().size()),
                again.ElementCount());
    // The exit code tells a calling script whether exactly the one text came back.
    return again.ElementCount() == 1 ? 0 : 1;
}
