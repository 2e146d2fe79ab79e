#pragma once

#include <QWidget>

// The tool's two pictures, drawn in code: the square mark beside the
// folders and the name under the log.
class TMigrateLogo : public QWidget {
public:
    enum class TKind { Mark, Wordmark };
    TMigrateLogo(TKind aKind, QWidget* aParent);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TKind fKind;
};
